#include "engine/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

TEST(Event, CallsSubscribersInOrderAndSkipsThoseAddedDuringRaise) {
    Event<int> event;
    Subscriptions first, second, late;
    std::vector<std::string> calls;
    event.Subscribe(first, [&](int v) {
        calls.push_back("first " + std::to_string(v));
        if (v == 1) event.Subscribe(late, [&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    event.Subscribe(second, [&](int v) { calls.push_back("second " + std::to_string(v)); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "second 2", "late 2"}));
}

}  // namespace
}  // namespace korvane

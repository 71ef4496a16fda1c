#include "engine/event.h"

#include <gtest/gtest.h>

#include <memory>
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

TEST(Event, UnsubscribeRemovesOnlyThatOwner) {
    Event<> event;
    Subscriptions first, second;
    int a = 0, b = 0;
    event.Subscribe(first, [&] { ++a; });
    event.Subscribe(first, [&] { ++a; });
    event.Subscribe(second, [&] { ++b; });
    event.Unsubscribe(first);
    EXPECT_TRUE(first.Empty());
    EXPECT_FALSE(second.Empty());
    EXPECT_EQ(event.SubscriberCount(), 1);
    event.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Event, DestroyedSubscriptionsUnsubscribeFromEveryEvent) {
    Event<int> numbers;
    Event<> pings;
    int calls = 0;
    {
        Subscriptions owner;
        numbers.Subscribe(owner, [&](int) { ++calls; });
        pings.Subscribe(owner, [&] { ++calls; });
    }
    numbers.Raise(1);
    pings.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(numbers.SubscriberCount(), 0);
    EXPECT_EQ(pings.SubscriberCount(), 0);
}

TEST(Event, SubscriberRemovedDuringARaiseIsNotCalled) {
    Event<> event;
    Subscriptions killer;
    auto victim = std::make_unique<Subscriptions>();
    Subscriptions other;
    std::vector<std::string> calls;
    event.Subscribe(killer, [&] {
        calls.push_back("killer");
        victim.reset();
        event.Unsubscribe(other);
    });
    event.Subscribe(*victim, [&] { calls.push_back("victim"); });
    event.Subscribe(other, [&] { calls.push_back("other"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST(Event, ReentrantRaiseCallsEveryoneInsideTheOuterRaise) {
    Event<int> event;
    Subscriptions a, b;
    std::vector<std::string> calls;
    event.Subscribe(a, [&](int v) {
        calls.push_back("a" + std::to_string(v));
        if (v == 1) event.Raise(2);
    });
    event.Subscribe(b, [&](int v) {
        calls.push_back("b" + std::to_string(v));
        if (v == 2) event.Unsubscribe(a);
    });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
    EXPECT_EQ(event.SubscriberCount(), 1);
    calls.clear();
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b3"}));
}

TEST(Event, CopiedSubscriptionsStartEmptyAndLeaveTheOriginalSubscribed) {
    Event<> event;
    int calls = 0;
    Subscriptions original;
    event.Subscribe(original, [&] { ++calls; });
    {
        Subscriptions copy(original);
        EXPECT_TRUE(copy.Empty());
        Subscriptions assigned;
        event.Subscribe(assigned, [&] { calls += 10; });
        assigned = original;
        EXPECT_FALSE(assigned.Empty()) << "assignment keeps the target's own subscriptions";
    }
    event.Raise();
    EXPECT_EQ(calls, 1) << "only the original is still subscribed";
}

TEST(Event, EventMayGoAwayBeforeItsSubscribersOrDuringARaise) {
    Subscriptions owner;
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    event->Subscribe(owner, [&] {
        ++calls;
        event.reset();
    });
    event->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event, nullptr);
    owner.Clear();
    EXPECT_TRUE(owner.Empty());
}

}  // namespace
}  // namespace korvane

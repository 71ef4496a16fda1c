/*
 * Checks how Event and Subscriptions keep track of each other. Subscribing ties a handler to an
 * owner, and the handler goes when the owner is cleared or destroyed, or when the event is told to
 * drop that owner. Much of the file is about changes made while a raise is running: joining,
 * leaving, raising again and destroying the event itself. The handlers write what they were called
 * with into a list, so order and omissions can be compared exactly.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvane {
namespace {

// The late handler joins while 1 is being raised and first hears 2, after the earlier two. The
// check for 1 keeps the second raise from adding it again.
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

// One owner may hold several handlers of the same event, and Unsubscribe drops them together. The
// owner's own record is emptied as well, so both sides agree.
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

// An owner can span events with different argument types; its destructor leaves them both.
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

// Owners leaving one by one, in any order, with subscribers joining in between: the ones
// left are called in the order they subscribed, and a leaver's handler lets go of what it
// holds at once.
TEST(Event, OwnersLeavingInAnyOrderLeaveTheRestInOrder) {
    struct Case {
        std::vector<int> leaving;  // owner indices, in the order they leave
    };
    const std::vector<Case> cases = {
        {{0, 1, 2, 3, 4, 5}}, {{5, 4, 3, 2, 1}}, {{1, 3, 5, 7}}, {{6, 0, 7, 2, 3}}, {{0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        Event<> event;
        // Eight owners subscribe at the start, and index 8 is kept for the one that joins late.
        std::vector<Subscriptions> owners(10);
        std::vector<int> calls;
        const auto held = std::make_shared<int>(0);
        // Each handler holds its own copy of the shared pointer, which makes the use count a
        // measure of how many handlers still exist.
        for (int i = 0; i < 8; ++i) event.Subscribe(owners[i], [&calls, i, held] { calls.push_back(i); });
        std::vector<int> left = {0, 1, 2, 3, 4, 5, 6, 7};
        for (std::size_t k = 0; k < c.leaving.size(); ++k) {
            // For the order 6, 0, 7, 2, 3: after 6 and 0 have left, 8 joins behind 7; then 7, 2
            // and 3 leave, and the raise must call 1, 4, 5, 8.
            owners[static_cast<std::size_t>(c.leaving[k])].Clear();
            std::erase(left, c.leaving[k]);
            // The extra one is the test's own pointer. Checking after each departure shows that
            // the handler is destroyed at once and not kept until the next raise.
            EXPECT_EQ(held.use_count(), static_cast<long>(left.size()) + 1);
            if (k == 1) {  // one joins late, after the first two left
                event.Subscribe(owners[8], [&calls, held] { calls.push_back(8); });
                left.push_back(8);
            }
        }
        calls.clear();
        event.Raise();
        EXPECT_EQ(calls, left);
        EXPECT_EQ(event.SubscriberCount(), static_cast<int>(left.size()));
    }
}

// The first handler removes the two behind it in different ways: one by destroying its owner, the
// other through Unsubscribe. The victim is on the heap so that it can be destroyed in the middle
// of the raise. The killer has to subscribe first, or the others would already have been called.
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

// Raising 1 calls a, which raises 2 from inside: a and b both get 2 before b gets 1. The inner
// raise is not queued behind the outer one.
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
        // At this point the handler of a is still running further up the call stack, waiting for
        // the inner raise to return. Its removal must not break that call, and the outer raise
        // must still reach b.
        if (v == 2) event.Unsubscribe(a);
    });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
    EXPECT_EQ(event.SubscriberCount(), 1);
    calls.clear();
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b3"}));
}

// Copying an object that has Subscriptions as a member must not duplicate its handlers or take
// them over. When the block ends, the copy leaves nothing and the assigned one takes its own
// handler with it, so the raise adds 1 and not 11.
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

// The handler destroys the event that is calling it, so Raise must not touch the event after the
// handler returns. The owner outlives the event, and clearing it afterwards must not reach for the
// event that is gone.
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

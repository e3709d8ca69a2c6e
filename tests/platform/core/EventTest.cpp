/*
 * Checks what an event keeps to when its handler list changes: handlers run in the order they were
 * added, and a raise walks the list as it stood at the start. Add returns a bare id to be given to
 * Remove, while Subscribe ties the handler to the returned object, so the tests hold on to those
 * objects.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Event.h"

using engine::Event;
using engine::Subscription;

namespace {

TEST(Event, RaiseReachesHandlersInOrderWithTheArgument) {
    Event<int> e;
    std::vector<int> seen;
    auto a = e.Subscribe([&](int v) { seen.push_back(v); });
    auto b = e.Subscribe([&](int v) { seen.push_back(v * 10); });
    e.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 30}));
}

TEST(Event, HandlerRemovedDuringARaiseIsStillReachedByThatRaise) {
    // The raise walks the list as it was when it began.
    Event<> e;
    int secondCalls = 0;
    Event<>::HandlerId second = nullptr;
    // Reads second when raised, not when added, so the id can be filled in on the next line. The
    // second raise removes the same id again, which leaves this handler in place.
    e.Add([&] { e.Remove(second); });
    second = e.Add([&] { ++secondCalls; });
    e.Invoke();
    EXPECT_EQ(secondCalls, 1);
    e.Invoke();
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, HandlerAddedDuringARaiseWaitsForTheNextRaise) {
    Event<> e;
    int late = 0;
    std::optional<Subscription> added;
    auto first = e.Subscribe([&] {
        if (!added) added = e.Subscribe([&] { ++late; });
    });
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Event, HandlerMayRemoveItselfWhileRaised) {
    Event<> e;
    int calls = 0;
    Event<>::HandlerId self = nullptr;
    self = e.Add([&] {
        ++calls;
        e.Remove(self);
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, DestroyedSubscriptionIsNeverCalledAgainEvenMidRaise) {
    // A subscriber that dies during a raise must not be reached afterwards.
    Event<> e;
    int victimCalls = 0;
    auto victim = std::make_unique<Subscription>();
    // Subscribed first so that it runs before the victim's handler. Unlike a plain Remove,
    // dropping the Subscription also cancels the call still due in this raise.
    auto killer = e.Subscribe([&] { victim.reset(); });
    *victim = e.Subscribe([&] { ++victimCalls; });
    e.Invoke();
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, SubscriptionOutlivingTheEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Reset();
    EXPECT_FALSE(s.Connected());
}

}  // namespace

// The back button reaches the subscribed handlers and tells the front end whether one took it.
#include <gtest/gtest.h>

#include "platform/input/BackButton.h"

namespace {

TEST(BackButton, UnhandledWithoutSubscribers) { EXPECT_FALSE(engine::BackButton::Press()); }

TEST(BackButton, FirstHandlerThatClosesAWindowTakesThePress) {
    int windowsOpen = 1, secondCalls = 0;
    auto windows = engine::BackButton::pressed().Subscribe([&](engine::BackPress& p) {
        if (p.handled || windowsOpen == 0) return;
        --windowsOpen;
        p.handled = true;
    });
    auto other = engine::BackButton::pressed().Subscribe([&](engine::BackPress& p) {
        if (!p.handled) ++secondCalls;
    });
    EXPECT_TRUE(engine::BackButton::Press());
    EXPECT_EQ(windowsOpen, 0);
    EXPECT_EQ(secondCalls, 0);
    // No window left: the press falls through to the front end's quit question.
    EXPECT_FALSE(engine::BackButton::Press());
    EXPECT_EQ(secondCalls, 1);
}

TEST(BackButton, EndedSubscriptionIsNotCalled) {
    bool called = false;
    {
        auto s = engine::BackButton::pressed().Subscribe([&](engine::BackPress& p) {
            called = true;
            p.handled = true;
        });
    }
    EXPECT_FALSE(engine::BackButton::Press());
    EXPECT_FALSE(called);
}

}  // namespace

/*
 * Checks how raw pointer, touch and scroll events become the per-frame readings of the static
 * Input functions. Events go into the InputState owned by an InputSystem, an engine step turns
 * them into that frame's readings, and the tests read those back through Input. Events fed between
 * two steps stay unseen until the next step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

using namespace engine;

namespace {

struct InputFixture : ::testing::Test {
    Engine engine;
    // The order of these members matters: the system needs the engine, and state refers into the
    // system.
    InputSystem input{engine};
    InputState& state = input.state();
    void Frame() { engine.Step(1.0f / 60); }
};

// The three pointer readings and the touch phase, frame after frame.
struct PointerFrame {
    bool down, held, up;
    int touches;
};

void ExpectPointer(const PointerFrame& want, int frame) {
    // Names the frame in a failure, since the checks below report the same lines for each call.
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(Input::GetMouseButtonDown(0), want.down);
    EXPECT_EQ(Input::GetMouseButton(0), want.held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), want.up);
    EXPECT_EQ(Input::touchCount(), want.touches);
}

TEST_F(InputFixture, EdgesLastOneFrameAndPressReleaseQueuedTogetherSpanTwoFrames) {
    // A tap fed between two frames still shows a down frame and then an up frame.
    state.Press({100, 200});
    state.Release({100, 200});
    Frame();
    ExpectPointer({true, true, false, 1}, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    Frame();
    // The queued release was held back a frame. The touch still counts as one here, in phase
    // Ended, and is gone in frame 3.
    ExpectPointer({false, false, true, 1}, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ExpectPointer({false, false, false, 0}, 3);
}

TEST_F(InputFixture, HeldPointerReportsMovementThisFrame) {
    state.Press({10, 10});
    Frame();
    state.Move({30, 15});
    Frame();
    ExpectPointer({false, true, false, 1}, 2);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, (Vector2{20, 5}));
    // The pointer moved 30 - 10 = 20 across, and the axis reports a tenth of that.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
}

TEST_F(InputFixture, TwoFingersKeepTheirOrderAndTheirOwnMovement) {
    state.SetTouches({{3, {100, 100}}, {7, {200, 100}}});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    state.SetTouches({{3, {90, 100}}, {7, {220, 100}}});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // Movement is matched by finger id: finger 3 went from 100 to 90, finger 7 from 200 to 220.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{-10, 0}));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{20, 0}));
    // Lifting one finger leaves the pointer held; the lifted one shows once as Ended.
    state.SetTouches({{7, {220, 100}}});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The lifted finger 3 keeps index 0 for this last frame, so finger 7 does not move up yet.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // With two touches the valid indices are 0 and 1.
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
}

TEST_F(InputFixture, ScrollCountsForOneFrameAndUnknownAxesAreRefused) {
    state.Scroll(0.5f);
    state.Scroll(0.25f);
    Frame();
    // Both scrolls before the step add up: 0.5 + 0.25.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.75f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_THROW(Input::GetAxis("Jump"), std::invalid_argument);
}

TEST_F(InputFixture, OnlyThePrimaryButtonExists) {
    state.Press({1, 1});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST(InputWithoutSystem, ReadsAnIdleStateOnceTheSystemIsGone) {
    {
        Engine engine;
        InputSystem input(engine);
        // The button is left down on purpose, so a state surviving its system would show as held
        // after the scope.
        input.state().Press({5, 5});
        engine.Step(1.0f / 60);
        EXPECT_TRUE(Input::GetMouseButton(0));
    }
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace

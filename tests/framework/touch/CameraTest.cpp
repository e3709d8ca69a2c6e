// Camera components: scrolling, pinch and wheel zoom, following, and the fixed visible width.
#include <functional>

#include "TouchFixture.h"
#include "framework/Touch/Camera2DFollow.h"
#include "framework/Touch/Camera3DFollow.h"
#include "framework/Touch/CameraAdaptWidth.h"
#include "framework/Touch/CameraZoom.h"
#include "framework/Touch/TouchCameraScroll.h"
#include "framework/Touch/ZoomInZoomOut.h"
#include "platform/core/World.h"
#include "platform/physics/Colliders2D.h"

namespace touchtest {
namespace {

// Drives the camera components through simulated frames and input, then checks the camera's size,
// angle or position. A test places the camera state, adds the component, feeds touches or wheel
// movement through the input state and advances frames, because the components act when a frame
// runs. Movement between frames matters, so gestures need one frame to set a starting point before
// the frame that is measured. The scrolling and following fixtures build on the shared touch
// fixture and add ground to press on or a target to follow.
struct WidthCase {
    const char* name;
    int width, height;
    bool orthographic;
    float setting;  // sceneWidth or horizontalFoV
    float expected;
};

class CameraAdaptWidthTest : public TouchFixture, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(CameraAdaptWidthTest, KeepsTheWidthOnEveryScreenShape) {
    const auto& c = GetParam();
    Screen::SetSize(c.width, c.height);
    camera->orthographic = c.orthographic;
    auto& adapt = cameraObject->AddComponent<CameraAdaptWidth>();
    // Both fields get the same number, and the camera's projection decides which of them counts.
    adapt.sceneWidth = c.setting;
    adapt.horizontalFoV = c.setting;
    Frames(1);
    EXPECT_EQ(adapt.isOrt, c.orthographic);
    EXPECT_NEAR(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.expected, 1e-3f);
}

// The orthographic size is half the visible height: a width of 10 on 1080 × 1920 gives 10 * 1920 /
// 1080 / 2 = 8.8889. The perspective case widens the tangent of the half angle by the same ratio:
// tan 5° * 1920 / 1080 is 0.1555, an angle of 8.84°, so 17.68° in full. On a square screen the two
// angles are equal.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraAdaptWidthTest,
    ::testing::Values(WidthCase{"PortraitPhone", 1080, 1920, true, 10, 8.8889f},
                      WidthCase{"WideScreen", 1920, 1080, true, 10, 2.8125f},
                      WidthCase{"TallPhone", 1080, 2340, true, 12, 13.0f},
                      WidthCase{"PerspectivePortrait", 1080, 1920, false, 10, 17.6814f},
                      WidthCase{"PerspectiveSquareKeepsTheAngle", 1000, 1000, false, 40, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchFixture, AdaptWidthFollowsAChangedWidthEveryFrame) {
    auto& adapt = cameraObject->AddComponent<CameraAdaptWidth>();
    Frames(1);
    // The first frame has already fitted the camera to the old width, so the new size shows that
    // the width is read again later and not just at the start.
    adapt.sceneWidth = 5;
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, 5.0f / 1080 * 0.5f * 1920, 1e-4f);
}

// Two fingers: where they rest, then one frame's movement of each.
struct PinchCase {
    const char* name;
    float startSize;
    Vector2 a0, b0, a1, b1;
    float expected;
};

class ZoomInZoomOutTest : public TouchFixture, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(ZoomInZoomOutTest, PinchChangesTheSizeByATenthOfTheRelativeMovementWithinLimits) {
    const auto& c = GetParam();
    camera->orthographicSize = c.startSize;
    cameraObject->AddComponent<ZoomInZoomOut>();
    // This frame records where the fingers rest. Without it the next frame would have no earlier
    // positions to measure the movement from.
    input.state().SetTouches({{0, c.a0}, {1, c.b0}});
    Frames(1);
    input.state().SetTouches({{0, c.a1}, {1, c.b1}});
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4f);
}

// The size changes by 0.1 for each pixel of change in the distance between the fingers. Going from
// 300 to 320 pixels takes 2 off, so 5 becomes 3; going from 300 to 290 adds 1. Starting at 2.5 the
// result would be 0.5 and is held at 2, and 9.5 + 2 is held at 10. Fingers sliding together keep
// their distance, so nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Pinches, ZoomInZoomOutTest,
    ::testing::Values(PinchCase{"ApartShrinks", 5, {400, 900}, {700, 900}, {390, 900}, {710, 900}, 3},
                      PinchCase{"ApartNeverBelowTwo", 2.5f, {400, 900}, {700, 900}, {390, 900}, {710, 900}, 2},
                      PinchCase{"TogetherGrows", 5, {400, 900}, {700, 900}, {405, 900}, {695, 900}, 6},
                      PinchCase{"TogetherNeverAboveTen", 9.5f, {400, 900}, {700, 900}, {410, 900}, {690, 900}, 10},
                      PinchCase{"StillFingersKeepTheSize", 5, {400, 900}, {700, 900}, {400, 900}, {700, 900}, 5},
                      PinchCase{"BothSlideTheSameWayKeepTheSize", 5, {400, 900}, {700, 900}, {450, 900}, {750, 900}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchFixture, ZoomInZoomOutClampsEvenWithoutFingers) {
    // The start lies above the upper limit of 10, and one frame without touches has to bring it
    // back.
    camera->orthographicSize = 14;
    cameraObject->AddComponent<ZoomInZoomOut>();
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
}

struct WheelCase {
    const char* name;
    float startSize;
    float scroll;
    float pinchApart;  // pixels the fingers move apart in one frame; 0: no fingers
    float expected;
};

class CameraZoomTest : public TouchFixture, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(CameraZoomTest, WheelAndPinchZoomWithinTheLimits) {
    const auto& c = GetParam();
    camera->orthographicSize = c.startSize;
    cameraObject->AddComponent<CameraZoom>();
    if (c.pinchApart != 0) {
        input.state().SetTouches({{0, {400, 900}}, {1, {700, 900}}});
        Frames(1);
        // Each finger takes half of the change, so 40 moves them to 380 and 720 and the distance
        // grows from 300 to 340. A negative number brings them together.
        input.state().SetTouches({{0, {400 - c.pinchApart / 2, 900}}, {1, {700 + c.pinchApart / 2, 900}}});
    }
    // The wheel is turned after any resting frame, so the movement falls in the frame that is
    // measured.
    if (c.scroll != 0) input.state().Scroll(c.scroll);
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4f);
}

// A wheel step changes the size by 1 and a pixel of pinch by 0.01, within 1 to 8. Scrolling by -2
// gives 5 + 2 = 7, scrolling by 10 would give -5 and is held at 1, and 40 pixels apart give 5 -
// 0.4 = 4.6.
INSTANTIATE_TEST_SUITE_P(Zooms, CameraZoomTest,
                         ::testing::Values(WheelCase{"WheelUpZoomsIn", 5, 1, 0, 4},
                                           WheelCase{"WheelDownZoomsOut", 5, -2, 0, 7},
                                           WheelCase{"NeverBelowTheMinimum", 5, 10, 0, 1},
                                           WheelCase{"NeverAboveTheMaximum", 5, -10, 0, 8},
                                           WheelCase{"PinchApartZoomsInByAHundredth", 5, 0, 40, 4.6f},
                                           WheelCase{"PinchTogetherZoomsOut", 5, 0, -100, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScrollFixture : TouchFixture {
    TouchCameraScroll* scroll = nullptr;
    ScrollFixture() {
        // The ground every drag must start on.
        auto& ground = Object("Ground", {0, 0, 0});
        ground.AddComponent<BoxCollider2D>().size = {100, 100};
    }
    // Plays a whole drag: a frame with the press, the way in equal steps with a frame for each,
    // then the release. The last step has t = 1, so the pointer is already at the end before it is
    // lifted and the release adds no movement.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        input.state().Press(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            input.state().Move(from + (to - from) * t);
            Frames(1);
        }
        input.state().Release(to);
        Frames(1);
    }
    Vector3 CameraAt() const { return cameraObject->transform().position(); }
};

// The world point first pressed stays under the finger: dragging 2 units left moves the camera
// 2 units right.
TEST_F(ScrollFixture, DragKeepsThePressedPointUnderTheFinger) {
    scroll = &cameraObject->AddComponent<TouchCameraScroll>();
    Drag(ScreenAt(0, 0), ScreenAt(-2, 1));
    ExpectNear(CameraAt(), {2, -1, -10});
    // The conversion uses the camera after it has moved, so getting the origin back shows that the
    // pressed ground point is still under the finger.
    Vector3 under = camera->ScreenToWorldPoint(Vector3(ScreenAt(-2, 1)));
    EXPECT_NEAR(under.x, 0, 1e-3f);
    EXPECT_NEAR(under.y, 0, 1e-3f);
}

TEST_F(ScrollFixture, MovingWithoutAPressDoesNotScroll) {
    scroll = &cameraObject->AddComponent<TouchCameraScroll>();
    Drag(ScreenAt(0, 0), ScreenAt(-1, 0));
    // The drag has ended, so the camera must stay at the 1 unit it gained there, however far the
    // pointer now travels.
    input.state().Move(ScreenAt(3, 3));
    Frames(3);
    ExpectNear(CameraAt(), {1, 0, -10});
    EXPECT_FALSE(scroll->clicked);
}

TEST_F(ScrollFixture, StaysInsideTheMap) {
    // 30 × 30 map; the view is 10.8 × 19.2, so the centre may range over ±9.6 and ±5.4.
    auto& map = Map(30, 30);
    scroll = &cameraObject->AddComponent<TouchCameraScroll>();
    scroll->boundsMap = &map;
    // One frame lets the component work out its limits from the map: 15 - 5.4 = 9.6 sideways and
    // 15 - 9.6 = 5.4 up and down.
    Frames(1);
    ExpectNear(scroll->min, {-9.6f, -5.4f, 0});
    ExpectNear(scroll->max, {9.6f, 5.4f, 0});
    // Unlimited, this drag would carry the camera to (10, 16), past both limits, so both axes end
    // at their edge.
    Drag(ScreenAt(5, 8), ScreenAt(-5, -8), 8);
    ExpectNear(CameraAt(), {9.6f, 5.4f, -10});
}

struct UiPressCase {
    const char* name;
    bool onIgnoreLayer;
    bool scrolls;
};

class ScrollOverUiTest : public ScrollFixture, public ::testing::WithParamInterface<UiPressCase> {};

// A press that starts over the UI scrolls only when it also lies on one ignore-layer collider.
TEST_P(ScrollOverUiTest, PressOverTheUi) {
    scroll = &cameraObject->AddComponent<TouchCameraScroll>();
    // The ground and the pass-through object answer to different masks, which lets the cases tell
    // an ordinary ground press from one that may go through the UI.
    scroll->collisionLayerMask = 1 << 0;
    scroll->ingonreLayerMask = 1 << 9;
    if (GetParam().onIgnoreLayer) {
        auto& pass = Object("PassThrough", {0, 0, 0});
        pass.SetLayer(9);
        pass.AddComponent<BoxCollider2D>().size = {3, 3};
    }
    CoverWithUi();
    Drag(ScreenAt(0, 0), ScreenAt(-1, 0));
    // The drag goes one unit left, so a scroll that was allowed moves the camera one unit right.
    ExpectNear(CameraAt(), {GetParam().scrolls ? 1.0f : 0.0f, 0, -10});
}

INSTANTIATE_TEST_SUITE_P(Presses, ScrollOverUiTest,
                         ::testing::Values(UiPressCase{"OnlyUi", false, false}, UiPressCase{"UiOverAnIgnoreLayer", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollFixture, PressOffTheGroundLayersDoesNotScroll) {
    scroll = &cameraObject->AddComponent<TouchCameraScroll>();
    // The ground is still under the pointer, but its layer is not in this mask, so the press finds
    // nothing to start from.
    scroll->collisionLayerMask = 1 << 3;
    Drag(ScreenAt(0, 0), ScreenAt(-1, 0));
    ExpectNear(CameraAt(), {0, 0, -10});
}

struct FollowFixture : TouchFixture {
    GameObject* hero = nullptr;
    Camera2DFollow* follow = nullptr;
    FollowFixture() {
        hero = &Object("Hero", {0, 0, 0});
        follow = &cameraObject->AddComponent<Camera2DFollow>();
        follow->targetCamera = camera;
    }
};

TEST_F(FollowFixture, FollowsTheTargetKeepingTheFirstDistance) {
    hero->transform().SetPosition({0, -1, 0});
    follow->SetTarget(&hero->transform());
    // The offset is the camera's position less the target's when the target is set: (0, 0, -10) -
    // (0, -1, 0). With the target at (4, -1, 0) the camera is therefore drawn to (4, 0, -10).
    ExpectNear(follow->offset, {0, 1, -10});
    hero->transform().SetPosition({4, -1, 0});
    Frames(1);
    float x = cameraObject->transform().position().x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 0.1f);  // a share of frame time × Smooth, not the whole way
    // Closing a share of the gap in each frame slows down near the goal, so many frames and a
    // tolerance are needed.
    Frames(1200);
    ExpectNear(cameraObject->transform().position(), {4, 0, -10}, 0.01f);
}

TEST_F(FollowFixture, StopsAtTheMapEdge) {
    // 14.4 wide map: centres may range over ±(7.2 − 5.4) = ±1.8.
    auto& map = Map(14.4f, 30);
    // Fields are in place before it awakes, as a scene file sets them.
    auto& rig = Object("Gated", {0, 0, -10});
    rig.SetActive(false);
    auto& gated = rig.AddComponent<Camera2DFollow>();
    gated.targetCamera = camera;
    gated.boundsMap = &map;
    rig.SetActive(true);
    // The vertical limit comes from the same rule as the horizontal one: half of 30 less half of
    // the view height, 15 - 9.6 = 5.4.
    ExpectNear(gated.BoarderMax(), {1.8f, 5.4f, 0});
    // The goal of 6 lies beyond the edge, so the camera has to settle at 1.8. The goal's z of 0
    // must not pull it off its own depth of -10.
    gated.SetTargetPos({6, 0, 0});
    Frames(1200);
    EXPECT_NEAR(gated.transform().position().x, 1.8f, 0.01f);
    EXPECT_NEAR(gated.transform().position().z, -10, 1e-4f);
}

TEST_F(FollowFixture, ClearTargetStopsFollowing) {
    follow->SetTargetPos({3, 0, 0});
    // Thirty frames leave the camera still on its way, so any later movement would show that the
    // target was not cleared.
    Frames(30);
    follow->ClearTarget();
    Vector3 stopped = cameraObject->transform().position();
    Frames(30);
    ExpectNear(cameraObject->transform().position(), stopped, 1e-6f);
    EXPECT_FALSE(follow->isActive);
}

TEST_F(FollowFixture, DestroyedTargetLeavesTheCameraHeadingForItsLastPlace) {
    follow->SetTarget(&hero->transform());
    hero->transform().SetPosition({2, 0, 0});
    // The follower needs this frame to see the new position, since that is the last place it can
    // remember once the hero is gone.
    Frames(1);
    World::Destroy(hero);
    Frames(1200);
    ExpectNear(cameraObject->transform().position(), {2, 0, -10}, 0.01f);
}

// The share per frame is fixed, so a long frame moves it no further than a short one.
TEST_F(TouchFixture, Follow3DClosesAFixedShareEachFrame) {
    auto& target = Object("Target", {6, 0, 0});
    auto& rig = Object("Rig", {2, 0, 0});
    auto& follow = rig.AddComponent<Camera3DFollow>();
    follow.target = &target.transform();
    // Half of the gap closes in each frame: from 2 toward 6 gives 4, then from 4 toward 6 gives 5,
    // although the second frame is twelve times shorter.
    Frames(1, 1.0f / 10);
    ExpectNear(rig.transform().position(), {4, 0, 0});
    Frames(1, 1.0f / 120);
    ExpectNear(rig.transform().position(), {5, 0, 0});
}

}  // namespace
}  // namespace touchtest

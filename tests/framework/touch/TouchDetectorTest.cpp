// Taps delivered by the 2D and 3D touch detectors to the objects under the pointer.
#include <functional>

#include "TouchFixture.h"
#include "framework/Touch/TouchDetector2D.h"
#include "framework/Touch/TouchDetector3D.h"
#include "framework/Touch/TouchListeners.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Colliders3D.h"

namespace touchtest {
namespace {

// Checks which objects hear about a press under the pointer, and how often. A logging component
// implements both listener interfaces, so the same class serves the 2D detector, which reports
// clicks, and the 3D one, which reports hit points. The tests build colliders in a chosen scene
// order, press or tap at a screen position converted from world units, run frames and read the
// logs. The 3D fixture gives its logs one shared list, which shows the order of delivery between
// objects.
class ClickLog : public Component, public IRayCastListiner, public ITouchListiner {
public:
    int clicks = 0;
    std::vector<Vector3> touches;
    // Optional and not owned: while it is null the log keeps its own counts and points, and the
    // list it points to must outlive the deliveries.
    std::vector<std::string>* order = nullptr;
    void RayCastClick() override { ++clicks; }
    void OnTouch(Vector3 _pos) override {
        touches.push_back(_pos);
        if (order) order->push_back(name());
    }
};

struct Tap2DCase {
    const char* name;
    // Changes the finished scene just before the tap, so a case can look up the boxes by name or
    // set fields on the detector.
    std::function<void(TouchFixture&, TouchDetector2D&)> arrange;
    Vector2 at;
    int frontClicks, backClicks;
};

class TouchDetector2DTest : public TouchFixture, public ::testing::WithParamInterface<Tap2DCase> {};

// Two overlapping boxes at the origin, "Front" first in scene order; a tap goes to at most one.
TEST_P(TouchDetector2DTest, TapReachesTheFirstColliderUnderThePointer) {
    auto& detector = Object("Detector", {}).AddComponent<TouchDetector2D>();
    auto& front = Object("Front", {0, 0, 0});
    front.AddComponent<BoxCollider2D>().size = {2, 2};
    auto& frontLog = front.AddComponent<ClickLog>();
    // Shifted by half a unit, this box covers x from -0.5 to 1.5 while the front one covers -1 to
    // 1. A tap at 0 lies on both and a tap at 1.3 on this one alone.
    auto& back = Object("Back", {0.5f, 0, 1});
    back.AddComponent<BoxCollider2D>().size = {2, 2};
    auto& backLog = back.AddComponent<ClickLog>();
    GetParam().arrange(*this, detector);
    Tap(GetParam().at);
    EXPECT_EQ(frontLog.clicks, GetParam().frontClicks);
    EXPECT_EQ(backLog.clicks, GetParam().backClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TouchDetector2DTest,
    ::testing::Values(
        Tap2DCase{"OnBothGoesToTheFirst", [](TouchFixture&, TouchDetector2D&) {}, TouchFixture::ScreenAt(0, 0), 1, 0},
        Tap2DCase{"OnlyOnTheBackOne", [](TouchFixture&, TouchDetector2D&) {}, TouchFixture::ScreenAt(1.3f, 0), 0, 1},
        Tap2DCase{"OnNothing", [](TouchFixture&, TouchDetector2D&) {}, TouchFixture::ScreenAt(4, 4), 0, 0},
        Tap2DCase{"FrontLayerMaskedOut",
                  [](TouchFixture& f, TouchDetector2D& d) {
                      f.engine.world().Find("Front")->SetLayer(8);
                      // The front box now sits on a layer outside the mask, so it neither takes
                      // the tap nor blocks the box behind it.
                      d.collisionLayerMask = 1 << 0;
                  },
                  TouchFixture::ScreenAt(0, 0), 0, 1},
        Tap2DCase{"UiInFrontIgnored",
                  [](TouchFixture& f, TouchDetector2D& d) {
                      f.CoverWithUi();
                      // The cover is the same as in the next case; this flag alone decides whether
                      // the UI stops the tap.
                      d.ignoreUI = true;
                  },
                  TouchFixture::ScreenAt(0, 0), 0, 0},
        Tap2DCase{"UiInFrontNotIgnoredStillTaps", [](TouchFixture& f, TouchDetector2D&) { f.CoverWithUi(); },
                  TouchFixture::ScreenAt(0, 0), 1, 0},
        // Every drawing camera takes world input, the main one or not.
        Tap2DCase{"NoCameraDrawing",
                  [](TouchFixture& f, TouchDetector2D&) { f.cameraObject->GetComponent<Camera>()->SetEnabled(false); },
                  TouchFixture::ScreenAt(0, 0), 0, 0},
        Tap2DCase{"UntaggedCameraStillShows", [](TouchFixture& f, TouchDetector2D&) { f.cameraObject->SetTag("Untagged"); },
                  TouchFixture::ScreenAt(0, 0), 1, 0},
        // What a camera does not draw it does not let the pointer reach.
        Tap2DCase{"FrontLayerNotDrawn",
                  [](TouchFixture& f, TouchDetector2D&) {
                      f.engine.world().Find("Front")->SetLayer(8);
                      // The detector's own mask is left as it was here, so it is the camera's mask
                      // that takes the front box out of reach and lets the tap go to the back one.
                      f.cameraObject->GetComponent<Camera>()->cullingMask = ~(1 << 8);
                  },
                  TouchFixture::ScreenAt(0, 0), 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchFixture, Detector2DClicksOncePerPressNotWhileHeld) {
    Object("Detector", {}).AddComponent<TouchDetector2D>();
    auto& box = Object("Box", {0, 0, 0});
    box.AddComponent<BoxCollider2D>();
    auto& log = box.AddComponent<ClickLog>();
    input.state().Press(ScreenAt(0, 0));
    // The press is never released, so nine of these frames see a held pointer that must not click
    // again.
    Frames(10);
    EXPECT_EQ(log.clicks, 1);
}

struct Detector3DFixture : TouchFixture {
    std::vector<std::string> order;
    TouchDetector3D* detector = nullptr;
    ClickLog* nearLog = nullptr;
    ClickLog* farLog = nullptr;
    Detector3DFixture() {
        // The detector keeps its default modes here, under which every hit is delivered; tests
        // that want another mode switch the flags themselves.
        detector = &Object("Detector", {}).AddComponent<TouchDetector3D>();
        // Far first in scene order, so that delivery order is by distance, not by scene.
        auto& far = Object("Far", {0, 0, 5});
        far.AddComponent<BoxCollider>();
        farLog = &far.AddComponent<ClickLog>();
        // Both logs write to the fixture's list, since separate lists could not show which object
        // was told first.
        farLog->order = &order;
        auto& near = Object("Near", {0, 0, 0});
        near.AddComponent<BoxCollider>();
        nearLog = &near.AddComponent<ClickLog>();
        nearLog->order = &order;
    }
};

TEST_F(Detector3DFixture, HitAllModeDeliversEveryHitNearestFirstWithItsPoint) {
    input.state().Press(ScreenAt(0.25f, 0));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"Near", "Far"}));
    // The assertion protects the indexing below from an empty list.
    ASSERT_EQ(nearLog->touches.size(), 1u);
    // The point lies on the face turned to the camera: half a unit before the box centre, at z
    // -0.5 for the near box and 5 - 0.5 = 4.5 for the far one. The x stays 0.25 for both, because
    // the view does not narrow with depth.
    ExpectNear(nearLog->touches[0], {0.25f, 0, -0.5f});
    ExpectNear(farLog->touches[0], {0.25f, 0, 4.5f});
}

TEST_F(Detector3DFixture, HitFirstModeDeliversOnlyTheNearest) {
    // Hit-all is on by default, so it is turned off first and the result comes from the hit-first
    // flag alone.
    detector->hitAllMode = false;
    detector->hitFirstMode = true;
    input.state().Press(ScreenAt(0, 0));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"Near"}));
}

TEST_F(Detector3DFixture, NeitherModeDeliversNothing) {
    // Hit-first is off unless set, so this leaves the detector with no mode at all, and pressing
    // on both boxes must stay silent.
    detector->hitAllMode = false;
    input.state().Press(ScreenAt(0, 0));
    Frames(3);
    EXPECT_TRUE(order.empty());
}

// A finger resting still is delivered once; moving on delivers again; lifting it ends delivery.
TEST_F(Detector3DFixture, RestingFingerIsDeliveredOnceAndAgainWhenItMoves) {
    input.state().Press(ScreenAt(0, 0));
    Frames(5);
    EXPECT_EQ(nearLog->touches.size(), 1u);
    input.state().Move(ScreenAt(0.2f, 0));
    // The pointer moves once and then rests again, so five frames add one delivery, not five.
    Frames(5);
    EXPECT_EQ(nearLog->touches.size(), 2u);
    input.state().Release(ScreenAt(0.2f, 0));
    Frames(1);
    // The pointer moves over the box again but no finger is down, so the count stays at 2.
    input.state().Move(ScreenAt(0.1f, 0));
    Frames(3);
    EXPECT_EQ(nearLog->touches.size(), 2u);
}

TEST_F(Detector3DFixture, NothingWhileThePointerIsOverTheUi) {
    // Unlike the 2D case, no flag is set on the detector: the UI stops delivery with the default
    // settings.
    CoverWithUi();
    input.state().Press(ScreenAt(0, 0));
    Frames(3);
    EXPECT_TRUE(order.empty());
}

}  // namespace
}  // namespace touchtest

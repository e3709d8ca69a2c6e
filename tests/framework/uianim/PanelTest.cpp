// Sliding panels, the pulse and the two-point move, stepped at 60 Hz.
#include "../../platform/ui/UiFixture.h"
#include "framework/UIAnim/ScalePulsationDotTween.h"
#include "framework/UIAnim/SlideOutUIPanelComponent.h"
#include "framework/UIAnim/SlideToPointUIPanelComponent.h"
#include "framework/UIAnim/UIMoveAnimDoTween.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

// Drives panels, a pulsing dot and a moving object through their tweens and compares positions or
// scales at chosen moments. Panel components are configured first and then given one frame, after
// which `defPos` holds the panel's laid-out place and the panel rests closed. Opening and closing
// calls change `isOpened` at once, while the position follows over later frames. The pulse and the
// move are instead set up on inactive objects, because showing the object is what sets them going.
struct PanelFixture : uitest::UiFixture {
    PanelFixture() { Tweens::Init(); }
    void For(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    // The cast is unchecked, so pass only objects whose transform really is a RectTransform, such
    // as those made by Element.
    static RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }
};

// Takes the 2D anchored positions; the tolerance absorbs float error from the tween and the
// layout.
void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

struct MirrorCase {
    const char* name;
    bool horizontal, vertical;
    // The anchored position expected while the panel is closed.
    Vector2 closed;
};

class SlideOutTest : public PanelFixture, public ::testing::WithParamInterface<MirrorCase> {
protected:
    GameObject* panel = nullptr;
    SlideOutUIPanelComponent* slide = nullptr;
    void SetUp() override {
        // Anchored at the canvas centre, so mirroring an axis through the anchor just flips its
        // sign: (300, -200) becomes (-300, -200) horizontally.
        panel = &Element("Panel", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, -200}, {100, 100});
        slide = &panel->AddComponent<SlideOutUIPanelComponent>();
        slide->horizontalSide = GetParam().horizontal;
        slide->verticalSide = GetParam().vertical;
        slide->openSpeed = 0.5f;
        slide->closeSpeed = 0.25f;
        // The flags must be set before this frame, since the panel already sits at its closed
        // place once it has run.
        Frame();
    }
};

// The closed place mirrors the open one through the anchor on each flagged axis.
TEST_P(SlideOutTest, HidesAtTheMirroredPlaceAndOpensAtItsOwn) {
    ExpectNear(slide->defPos, {300, -200});
    ExpectNear(Rect(*panel).anchoredPosition(), GetParam().closed);
    EXPECT_FALSE(slide->isOpened);
    slide->OpenPanel();
    // The flag reports the requested state, not arrival: it is true before the panel has moved.
    EXPECT_TRUE(slide->isOpened);
    // Each wait leaves 0.1 s beyond the slide's own time, 0.5 s for opening and 0.25 s for
    // closing.
    For(0.6f);
    ExpectNear(Rect(*panel).anchoredPosition(), {300, -200});
    slide->ClosePanel();
    For(0.35f);
    ExpectNear(Rect(*panel).anchoredPosition(), GetParam().closed);
}

TEST_P(SlideOutTest, SwitchStateTogglesAndFastCloseJumpsShut) {
    slide->SwitchState();
    For(0.6f);
    ExpectNear(Rect(*panel).anchoredPosition(), {300, -200});
    slide->SwitchState();
    EXPECT_FALSE(slide->isOpened);
    For(0.35f);
    ExpectNear(Rect(*panel).anchoredPosition(), GetParam().closed);
    slide->OpenPanel();
    // Only 0.1 s into a 0.5 s opening, so FastClose has a running slide to stop. The position is
    // checked at once and again after 0.6 s, longer than the 0.4 s that were left.
    For(0.1f);
    slide->FastClose();
    ExpectNear(Rect(*panel).anchoredPosition(), GetParam().closed);
    For(0.6f);  // the open slide that was under way does not come back
    ExpectNear(Rect(*panel).anchoredPosition(), GetParam().closed);
    slide->SwitchState();  // closed by FastClose, so this opens
    EXPECT_TRUE(slide->isOpened);
}

// With no axis flagged the open and closed places coincide, so in that row only `isOpened` tells
// the states apart.
INSTANTIATE_TEST_SUITE_P(Axes, SlideOutTest,
                         ::testing::Values(MirrorCase{"NoAxisStaysInPlace", false, false, {300, -200}},
                                           MirrorCase{"Horizontal", true, false, {-300, -200}},
                                           MirrorCase{"Vertical", false, true, {300, 200}},
                                           MirrorCase{"BothAxes", true, true, {-300, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelFixture, SlideOutReversedHalfWayEndsClosed) {
    auto& panel = Element("Panel", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 0}, {100, 100});
    auto& slide = panel.AddComponent<SlideOutUIPanelComponent>();
    slide.horizontalSide = true;
    slide.openSpeed = 1;
    slide.closeSpeed = 0.2f;
    Frame();
    slide.OpenPanel();
    For(0.5f);
    slide.ClosePanel();
    // The abandoned opening had 0.5 s left and the closing takes 0.2 s. Waiting a full second
    // would let an opening that was still alive drag the panel back to +400.
    For(1.0f);
    ExpectNear(Rect(panel).anchoredPosition(), {-400, 0});
}

// Here the panel's own place is the closed one and the target is the open one, the reverse of the
// slide-out panel. Both elements share the same anchors, so their anchored positions can be
// compared directly.
TEST_F(PanelFixture, SlideToPointGoesToTheTargetAndBack) {
    auto& target = Element("Target", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 500}, {10, 10});
    auto& panel = Element("Panel", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -900}, {100, 100});
    auto& slide = panel.AddComponent<SlideToPointUIPanelComponent>();
    slide.targetPoint = &Rect(target);
    slide.openSpeed = 0.5f;
    slide.closeSpeed = 0.5f;
    Frame();
    ExpectNear(slide.defPos, {0, -900});
    EXPECT_FALSE(slide.isOpened);
    slide.SwitchState();
    For(0.6f);
    ExpectNear(Rect(panel).anchoredPosition(), {0, 500});
    slide.SwitchState();
    For(0.6f);
    ExpectNear(Rect(panel).anchoredPosition(), {0, -900});
}

// Each leg lasts 0.4 s, so the samples land on its turning points: 1 down to 0.7, back to 1, down
// to 0.7 again. The last of these reads y to show that both axes pulse.
TEST_F(PanelFixture, PulseLoopsBackAndForthAndStopsWhereItStands) {
    auto& dot = engine.world().CreateGameObject("Dot", canvas);
    dot.SetActive(false);
    dot.AddComponent<ScalePulsationDotTween>();
    dot.SetActive(true);
    Frame();  // the tween starts
    For(0.4f);
    EXPECT_NEAR(dot.transform().localScale().x, 0.7f, 1e-3f);
    For(0.4f);
    EXPECT_NEAR(dot.transform().localScale().x, 1.0f, 1e-3f);
    For(0.4f);
    EXPECT_NEAR(dot.transform().localScale().y, 0.7f, 1e-3f);
    // A quarter of the way into a rising leg, so the scale lies strictly between the two limits
    // when the dot is hidden.
    For(0.1f);
    dot.SetActive(false);
    float stood = dot.transform().localScale().x;
    EXPECT_GT(stood, 0.7f);
    EXPECT_LT(stood, 1.0f);
    For(0.5f);
    // Hiding stops the loop without resetting it: the scale is left as it was at that moment.
    EXPECT_FLOAT_EQ(dot.transform().localScale().x, stood);
}

TEST_F(PanelFixture, MoveAnimStartsAtTheStartPointAndReachesTheEndAfterItsDelay) {
    auto& from = engine.world().CreateGameObject("From");
    from.transform().SetPosition({1, 2, 0});
    auto& to = engine.world().CreateGameObject("To");
    to.transform().SetPosition({7, -4, 0});
    auto& mover = engine.world().CreateGameObject("Mover");
    mover.SetActive(false);
    auto& move = mover.AddComponent<UIMoveAnimDoTween>();
    move.startPoint = &from;
    move.endPoint = &to;
    move.animTime = 0.5f;
    move.playDelay = 0.25f;
    mover.SetActive(true);
    EXPECT_EQ(mover.transform().position(), (Vector3{1, 2, 0}));
    // The delay ends at 0.25 s and the move at 0.75 s, so 0.2 s is still waiting and 0.85 s is
    // past the end.
    For(0.2f);
    EXPECT_EQ(mover.transform().position(), (Vector3{1, 2, 0}));
    For(0.65f);
    EXPECT_NEAR(mover.transform().position().x, 7, 1e-4f);
    EXPECT_NEAR(mover.transform().position().y, -4, 1e-4f);

    // Shown again mid-way: back to the start, and only the new move plays.
    mover.SetActive(false);
    mover.SetActive(true);
    EXPECT_EQ(mover.transform().position(), (Vector3{1, 2, 0}));
    // Half a second covers the delay and half of the move, so this hiding interrupts a move that
    // is under way, while the previous one came after it had finished.
    For(0.5f);
    mover.SetActive(false);
    mover.SetActive(true);
    For(0.85f);
    EXPECT_NEAR(mover.transform().position().x, 7, 1e-4f);
}

TEST_F(PanelFixture, MoveAnimWithoutDurationJumpsAfterTheDelay) {
    auto& to = engine.world().CreateGameObject("To");
    to.transform().SetPosition({3, 0, 0});
    auto& mover = engine.world().CreateGameObject("Mover");
    mover.SetActive(false);
    // Only the end is given: the mover waits at x = 0 where it was created, and the default delay
    // has to run out between 0.05 s and 0.15 s.
    mover.AddComponent<UIMoveAnimDoTween>().endPoint = &to;
    mover.SetActive(true);
    For(0.05f);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 0);
    For(0.1f);
    EXPECT_NEAR(mover.transform().position().x, 3, 1e-5f);
}

}  // namespace

// The appear-animation family: the enable state on showing and hiding, the launch after the
// delay, and the animation from the start state to the end state; 60 Hz steps.
#include <functional>

#include "../../platform/ui/UiFixture.h"
#include "framework/UIAnim/UIAnimMembers.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

// Puts each appear-animation member through the same scenarios: shown, hidden early, hidden
// half-way and shown again. A row supplies a factory, a reader that boils the member's visible
// state down to one float, and the values expected from it. Build makes an inactive object, lets
// the factory add and configure the member, then sets the common delay and duration. The tests
// then only toggle the object's activity and step frames. Settings go in before the first showing,
// because showing already puts the object in its enable state.
struct MemberCase {
    const char* name;
    // Adds the member (with its settings) to an inactive object; the values below are what
    // `read` gives in its enable, start and end states.
    std::function<UIAnimBase&(GameObject&)> make;
    std::function<float(GameObject&)> read;
    // `start` is compared only for continuous rows, so a member that switches at once can give its
    // end value here too.
    float enable, start, end;
    bool continuous;  // moves gradually from start to end (not at once)
};

struct AppearFixture : uitest::UiFixture {
    // Runs before the test body, so the tween system is ready before any object is shown.
    AppearFixture() { Tweens::Init(); }
    // Advances whole 60 Hz frames until at least `seconds` have passed.
    void For(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a float product a hair under
        // a whole number does not lose one: 0.4 s gives 24 frames and 0.3 s gives 18.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
};

class AppearAnimTest : public AppearFixture, public ::testing::WithParamInterface<MemberCase> {
protected:
    GameObject* go = nullptr;
    UIAnimBase* anim = nullptr;
    // Leaves the object hidden, so each test decides when the first showing happens.
    void Build(float delay) {
        go = &engine.world().CreateGameObject("Animated", canvas);
        go->SetActive(false);
        anim = &GetParam().make(*go);
        // Written after the factory has run, so every row has the same one-second animation and
        // the waits below fit them all.
        anim->delayToStartAnim = delay;
        anim->animTime = 1;
    }
    float Value() { return GetParam().read(*go); }
};

// With a 0.5 s delay and a 1 s animation, the checks fall at 0 s, 0.4 s (still waiting), 0.7 s
// (about a fifth of the way) and 1.7 s (finished).
TEST_P(AppearAnimTest, ShowingSetsTheEnableStateThenAnimatesFromStartToEnd) {
    const auto& c = GetParam();
    Build(0.5f);
    go->SetActive(true);
    EXPECT_TRUE(anim->isInit);
    EXPECT_NEAR(Value(), c.enable, 1e-5f);
    For(0.4f);
    EXPECT_NEAR(Value(), c.enable, 1e-5f);
    For(0.3f);  // launched, part of the way
    if (c.continuous) {
        EXPECT_GT(std::fabs(Value() - c.start), 1e-3f);
        EXPECT_GT(std::fabs(Value() - c.end), 1e-3f);
        // The bounds are sorted first because a row may run downwards, as the canvas group does
        // from 1 to 0.5.
        EXPECT_LT(std::fmin(c.start, c.end), Value());
        EXPECT_LT(Value(), std::fmax(c.start, c.end));
    } else {
        EXPECT_NEAR(Value(), c.end, 1e-5f);
    }
    For(1.0f);
    EXPECT_NEAR(Value(), c.end, 1e-5f);
}

// Hidden before the delay has passed: it never launches and stays in its enable state.
TEST_P(AppearAnimTest, HiddenBeforeTheDelayNeverLaunches) {
    const auto& c = GetParam();
    Build(0.5f);
    go->SetActive(true);
    For(0.25f);
    go->SetActive(false);
    // Two seconds outlast the delay and the animation together, so a launch that survived the
    // hiding would have reached the end value by now.
    For(2);
    EXPECT_NEAR(Value(), c.enable, 1e-5f);
}

// Hidden half-way: back to the enable state, and the old animation does not move it again.
TEST_P(AppearAnimTest, HiddenMidAnimationRestsInTheEnableState) {
    const auto& c = GetParam();
    Build(0);
    go->SetActive(true);
    For(0.5f);
    go->SetActive(false);
    // No frame is stepped after hiding, so the return to the enable state has to happen inside
    // SetActive itself.
    EXPECT_NEAR(Value(), c.enable, 1e-5f);
    For(1);
    EXPECT_NEAR(Value(), c.enable, 1e-5f);
}

TEST_P(AppearAnimTest, EveryShowingReplaysTheAnimation) {
    const auto& c = GetParam();
    Build(0);
    go->SetActive(true);
    For(1.5f);
    // An assertion that stops the test: a replay proves nothing unless the first run had reached
    // the end.
    ASSERT_NEAR(Value(), c.end, 1e-5f);
    go->SetActive(false);
    go->SetActive(true);
    // Even with no delay the enable state is what shows until the next frame is stepped.
    EXPECT_NEAR(Value(), c.enable, 1e-5f);
    For(1.5f);
    EXPECT_NEAR(Value(), c.end, 1e-5f);
}

// The readers dereference the component without a check, so a row's factory must add the one its
// reader needs.
float Alpha(GameObject& go) { return go.GetComponent<CanvasGroup>()->alpha; }
float ScaleX(GameObject& go) { return go.transform().localScale().x; }
float MeshAlpha(GameObject& go) { return go.GetComponent<SpriteMeshInstance>()->color.a; }

INSTANTIATE_TEST_SUITE_P(
    Members, AppearAnimTest,
    ::testing::Values(
        MemberCase{"CanvasGroupAlpha",
                   [](GameObject& go) -> UIAnimBase& {
                       go.AddComponent<CanvasGroup>();
                       auto& a = go.AddComponent<UIAnimCanvasGroupAlpha>();
                       a.enableAlpha = 0.2f;
                       // The start lies above the end, which makes this the row that animates
                       // downwards.
                       a.startAlpha = 1;
                       a.endAlpha = 0.5f;
                       return a;
                   },
                   Alpha, 0.2f, 1, 0.5f, true},
        MemberCase{"ActiveStatusShowsTheScaleItWasMadeWith",
                   [](GameObject& go) -> UIAnimBase& {
                       // Scaled before the member is added, so the 3 expected at the end can only
                       // come from the object's own scale.
                       go.transform().SetLocalScale({3, 3, 3});
                       return go.AddComponent<UIAnimGameObjectActiveStatus>();
                   },
                   ScaleX, 0, 3, 3, false},
        MemberCase{"Scale",
                   [](GameObject& go) -> UIAnimBase& {
                       auto& a = go.AddComponent<UIAnimScale>();
                       a.enableScale = 0.1f;
                       a.startScale = 0.5f;
                       a.endScale = 2;
                       return a;
                   },
                   ScaleX, 0.1f, 0.5f, 2, true},
        MemberCase{"ScaleVector",
                   [](GameObject& go) -> UIAnimBase& {
                       auto& a = go.AddComponent<UIAnimScaleVector>();
                       // The reader looks at x alone; the 9s in y and z would stand out if the
                       // axes were mixed up.
                       a.enableScale = {0.1f, 9, 9};
                       a.startScale = {0.4f, 9, 9};
                       a.endScale = {1.5f, 9, 9};
                       return a;
                   },
                   ScaleX, 0.1f, 0.4f, 1.5f, true},
        MemberCase{"SpriteMeshAlpha",
                   [](GameObject& go) -> UIAnimBase& {
                       go.AddComponent<SpriteMeshInstance>().color = {0.2f, 0.4f, 0.6f, 1};
                       auto& a = go.AddComponent<UIAnimSpriteMeshInstanceAlpha>();
                       // Only the start is set here, so the 0 and 1 expected for the enable and
                       // end states rest on the member's defaults.
                       a.startAlpha = 0.3f;
                       return a;
                   },
                   MeshAlpha, 0, 0.3f, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppearFixture, ScaleUsesItsEaseAndOvershoot) {
    auto& go = engine.world().CreateGameObject("Pop", canvas);
    go.SetActive(false);
    auto& a = go.AddComponent<UIAnimScale>();
    a.animEndEase = Ease::OutBack;
    a.easeOvershoot = 3;
    go.SetActive(true);
    float peak = 0;
    // The peak is sampled every frame because the final scale is 1 with or without an overshoot.
    // On a move from 0 to 1 the standard back curve peaks at 1.25 with an overshoot of 3 but only
    // at about 1.1 with the customary 1.70158, so the bound also shows that the setting is used.
    for (int i = 0; i < 90; ++i) {
        Frame();
        peak = std::max(peak, go.transform().localScale().x);
    }
    EXPECT_GT(peak, 1.1f);  // the back curve overshoots the end scale before settling
    EXPECT_NEAR(go.transform().localScale().x, 1, 1e-5f);
}

TEST_F(AppearFixture, SpriteMeshFadeKeepsTheTint) {
    auto& go = engine.world().CreateGameObject("Body");
    go.SetActive(false);
    auto& mesh = go.AddComponent<SpriteMeshInstance>();
    // Three different channel values, so overwriting or swapping them during the fade would be
    // noticed.
    mesh.color = {0.2f, 0.4f, 0.6f, 1};
    go.AddComponent<UIAnimSpriteMeshInstanceAlpha>();
    go.SetActive(true);
    For(0.5f);
    EXPECT_FLOAT_EQ(mesh.color.r, 0.2f);
    EXPECT_FLOAT_EQ(mesh.color.g, 0.4f);
    EXPECT_FLOAT_EQ(mesh.color.b, 0.6f);
}

TEST_F(AppearFixture, ActiveStatusNeverDeactivatesItsObject) {
    auto& go = engine.world().CreateGameObject("Badge", canvas);
    go.SetActive(false);
    auto& a = go.AddComponent<UIAnimGameObjectActiveStatus>();
    a.endActiveStatus = false;
    go.SetActive(true);
    For(1);
    EXPECT_TRUE(go.activeSelf());
    // With a false end status the object stays active but keeps zero scale, so it is hidden by
    // size and not by deactivation.
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 0);
}

}  // namespace

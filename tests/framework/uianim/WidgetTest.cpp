// The press effect, the counter, indicators, the switcher, timed effects, self-removal, random
// character animations, the flip-book and the value views; 60 Hz steps.
#include <cmath>
#include <memory>
#include <set>

#include "../../platform/ui/UiFixture.h"
#include "framework/Pool/PoolManager.h"
#include "framework/Pool/RegisterPoolTypes.h"
#include "framework/UIAnim/ButtonClickEffect.h"
#include "framework/UIAnim/CountdownEffect.h"
#include "framework/UIAnim/DestroyedAnimation.h"
#include "framework/UIAnim/FloatingIndicatorSystemUI.h"
#include "framework/UIAnim/GameObjectSwitcher.h"
#include "framework/UIAnim/TextCounterAnim.h"
#include "framework/UIAnim/UICharacterRandomAnimPlayer.h"
#include "framework/UIAnim/UVAnimation.h"
#include "framework/UIAnim/ValueViews.h"
#include "framework/Utils/Random.h"
#include "platform/di/SceneContext.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

// Exercises small UI components one at a time, each on a freshly built object: fields are filled
// in, frames are stepped where the component needs them, and the visible result is read back. The
// press effect reaches sound and vibration through injected services, so its tests bind recording
// doubles in a scene context and inspect those. Indicators borrow objects from a pool, and the
// tests follow them out and back through its free and used lists. Tests that depend on random
// choices seed the generator first, which makes their outcome repeatable.
struct WidgetFixture : uitest::UiFixture {
    WidgetFixture() { Tweens::Init(); }
    void For(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
};

// Keeps the arguments of every PlaySound call in order and ignores the other requests, so a test
// can check both how often a sound was played and how.
class RecordingAudio : public IAudioSystem {
public:
    struct Played {
        std::shared_ptr<AudioClip> clip;
        float volume;
        bool loop, ignorePause;
    };
    std::vector<Played> sounds;
    // Real event objects, because the accessors return references and need something that outlives
    // the call.
    Event<> muted, unmuted;
    void Mute() override {}
    void PlayBgMusic(const std::shared_ptr<AudioClip>&, float, bool, bool) override {}
    void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool ignorePause) override {
        sounds.push_back({clip, volume, loop, ignorePause});
    }
    Event<>& OnAudioSourceMuted() override { return muted; }
    Event<>& OnAudioSourceUnmuted() override { return unmuted; }
    void Unmute() override {}
    void Muffle() override {}
    void UnMuffle() override {}
    void MuteVolume() override {}
    void UnmuteVolume() override {}
};

// Light pulses are counted apart from stronger ones, so a test can show that the light kind was
// used and nothing else.
class CountingVibration : public Framework::Interfaces::IVibrationSystem {
public:
    int light = 0, other = 0;
    void Cancel() override {}
    void VibrationOn() override {}
    void VibrationOff() override {}
    void LightVibrate() override { ++light; }
    void MediumVibrate() override { ++other; }
    void HardVibrate() override { ++other; }
};

// Offers the two doubles to injected components while keeping its own pointers to them for the
// tests.
class EffectRoot : public di::SceneContext {
public:
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<CountingVibration> vibration = std::make_shared<CountingVibration>();

protected:
    void InstallBindings(di::Container& c) override {
        // The factory captures the shared pointer and returns that same instance, so what a
        // component plays ends up in the `audio` that the test reads.
        c.BindShared<IAudioSystem, RecordingAudio>({}, [a = audio](di::Container&) { return a; });
        c.BindShared<Framework::Interfaces::IVibrationSystem, CountingVibration>(
            {}, [v = vibration](di::Container&) { return v; });
    }
};

struct ButtonEffectFixture : WidgetFixture {
    EffectRoot* root = nullptr;
    GameObject* button = nullptr;
    ButtonClickEffect* effect = nullptr;
    std::shared_ptr<AudioClip> click = AudioClip::Create("click", 0.1f);
    // The context exists before the effect that depends on its bindings, and the clip is assigned
    // before the closing frame, so every test begins with a button that is wired up.
    ButtonEffectFixture() {
        root = &engine.world().CreateGameObject("Root").AddComponent<EffectRoot>();
        button = &Panel("Play", *canvas, {0, 0}, {300, 120});
        button->AddComponent<Button>();
        effect = &button->AddComponent<ButtonClickEffect>();
        effect->soundClip = click;
        Frame();
    }
};

TEST_F(ButtonEffectFixture, ClickPlaysTheSoundThroughThePauseAndVibratesLightly) {
    Tap(Centre(*button));
    // Must stop the test on failure, because the next line takes the first element.
    ASSERT_EQ(root->audio->sounds.size(), 1u);
    const auto& played = root->audio->sounds[0];
    EXPECT_EQ(played.clip, click);
    EXPECT_FLOAT_EQ(played.volume, 1.0f);
    EXPECT_FALSE(played.loop);
    EXPECT_TRUE(played.ignorePause);
    EXPECT_EQ(root->vibration->light, 1);
    EXPECT_EQ(root->vibration->other, 0);
}

// Follows one finger that never lifts until the end: down on the button, off it, then up
// elsewhere.
TEST_F(ButtonEffectFixture, PressShrinksAndLeavingRestores) {
    Vector2 at = Centre(*button);
    input.state().Press(at);
    For(0.2f);
    EXPECT_NEAR(button->transform().localScale().x, 0.96f, 1e-4f);
    // The pointer is still held, so the return to full size comes from leaving the button and not
    // from releasing it.
    input.state().Move({at.x, 1800});
    For(0.4f);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
    input.state().Release({at.x, 1800});
    Frame();
    EXPECT_TRUE(root->audio->sounds.empty());  // released away from the button: no click
}

TEST_F(ButtonEffectFixture, DestroyedEffectNoLongerHearsTheButton) {
    // Only the effect is destroyed and the button stays clickable, so a listener left behind would
    // still play the sound. The frame in between lets the destruction complete before the tap.
    World::Destroy(effect);
    Frame();
    Tap(Centre(*button));
    EXPECT_TRUE(root->audio->sounds.empty());
    EXPECT_EQ(root->vibration->light, 0);
}

struct CounterCase {
    const char* name;
    const char* shown;
    // Holds at least one entry even when the text stays as it was, since one frame passes before
    // the counter switches itself off.
    std::vector<std::string> frames;  // the text after each frame while it runs
};

class TextCounterTest : public WidgetFixture, public ::testing::WithParamInterface<CounterCase> {};

// Counts up from 1 by one a frame and ends on the first whole number not below the target.
TEST_P(TextCounterTest, CountsUpOneAFrameThenSwitchesOff) {
    auto& label = Element("Coins", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50});
    // The target is read from the label's own text, so it has to be there before the first frame
    // starts counting.
    label.AddComponent<Text>().text = GetParam().shown;
    auto& counter = label.AddComponent<TextCounterAnim>();
    std::vector<std::string> seen;
    // The counter ends the loop by disabling itself; the limit of 10 only keeps one that never
    // stops from hanging the test.
    for (int i = 0; i < 10 && counter.enabled(); ++i) {
        Frame();
        seen.push_back(label.GetComponent<Text>()->text);
    }
    EXPECT_EQ(seen, GetParam().frames);
    EXPECT_FALSE(counter.enabled());
    // One more frame shows that the final text stays put once the counter is off.
    Frame();
    EXPECT_EQ(label.GetComponent<Text>()->text, GetParam().frames.back());
}

// For 2.5 the counter shows 1 and 2, both below the target, then 3, which is not, and stops there.
// Zero and negative targets are already reached, so nothing is written.
INSTANTIATE_TEST_SUITE_P(Targets, TextCounterTest,
                         ::testing::Values(CounterCase{"ZeroLeavesTheTextAlone", "0", {"0"}},
                                           CounterCase{"Three", "3", {"1", "2", "3"}},
                                           CounterCase{"FractionEndsOnTheNextWholeNumber", "2.5", {"1", "2", "3"}},
                                           CounterCase{"NegativeLeavesTheTextAlone", "-4", {"-4"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IndicatorFixture : WidgetFixture {
    PoolManager* pool = nullptr;
    FloatingIndicatorSystemUI* system = nullptr;
    GameObject* counter = nullptr;
    // The template to copy from is owned by the fixture and not by the world; the system gets a
    // plain pointer, so it must live as long as the system uses it.
    std::unique_ptr<GameObject> coin = GameObject::Create("CoinIcon");
    IndicatorFixture() {
        // The pool's types are registered before the first PoolManager is added.
        RegisterPoolTypes(engine.registry());
        Framework::Utils::Random::Seed(7);
        pool = &engine.world().CreateGameObject("PoolManager").AddComponent<PoolManager>();
        counter = &engine.world().CreateGameObject("CoinCounter");
        counter->transform().SetPosition({10, 20, 0});
        auto& go = engine.world().CreateGameObject("Indicators");
        system = &go.AddComponent<FloatingIndicatorSystemUI>();
        system->finishMovePoint = counter;
        system->indicatorPrefab = coin.get();
        system->indicatorPoolKey = "coin";
        // The pool is filled in this frame, so the prefab and its key have to be set before it.
        Frame();
    }
};

// Fifteen copies wait under a parent named after the key, before anything has been spawned.
TEST_F(IndicatorFixture, StartFillsThePool) {
    EXPECT_EQ(pool->poolFreeDictionary.at("coin").Count(), 15u);
    EXPECT_EQ(pool->poolParents.at("coin")->name(), "coin pool");
}

// Checks the whole loan: placed at the spawn point, in flight at 0.5 s, and at 1.1 s switched off
// and back in the pool.
TEST_F(IndicatorFixture, IndicatorFliesToTheFinishInOneSecondAndGoesBack) {
    GameObject* flying = system->Spawn({-2, 3, 0});
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->parent(), &system->gameObject());
    EXPECT_EQ(flying->transform().position(), (Vector3{-2, 3, 0}));
    For(0.5f);
    EXPECT_TRUE(flying->activeSelf());
    EXPECT_GT(flying->transform().position().x, -2);
    For(0.6f);
    EXPECT_FALSE(flying->activeSelf());
    // The pointer is still usable because the object was returned and not destroyed, and it keeps
    // the position at which it arrived.
    EXPECT_NEAR(flying->transform().position().x, 10, 1e-4f);
    EXPECT_NEAR(flying->transform().position().y, 20, 1e-4f);
    // The original fifteen are all free again, so the flight neither lost an instance nor made the
    // pool grow.
    EXPECT_EQ(pool->poolFreeDictionary.at("coin").Count(), 15u);
    EXPECT_TRUE(pool->poolUsedDictionary.at("coin").empty());
}

TEST_F(IndicatorFixture, ScatteredSpawnsLieInsideTheUnitCircle) {
    Vector3 centre{4, 4, 0};
    system->SpawnRandomMultiply(centre, 40);  // more than the seed: the pool grows
    // No frame is stepped after spawning, so all 40 are still in use and stand exactly where they
    // were placed.
    ASSERT_EQ(pool->poolUsedDictionary.at("coin").size(), 40u);
    std::set<float> xs;
    for (auto& [id, instance] : pool->poolUsedDictionary.at("coin")) {
        Vector3 p = instance.transform->position();
        // The small allowance covers float rounding for points on the rim of the circle.
        EXPECT_LE(Vector3::Distance(p, centre), 1.0f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 0);
        xs.insert(p.x);
    }
    // Stacked spawns would give a single x value; asking for more than 30 of 40 leaves room for a
    // few that happen to coincide.
    EXPECT_GT(xs.size(), 30u);  // scattered, not stacked
}

struct SwitchCase {
    const char* name;
    int count;
    int choose;
    // Has `count` entries, in the order in which the objects were added.
    std::vector<bool> active;  // after Start (object 0 shown) and then SwitchObject(choose)
};

class SwitcherTest : public WidgetFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitcherTest, ShowsOnlyTheChosenObjectWithinBounds) {
    auto& go = engine.world().CreateGameObject("Switcher");
    auto& switcher = go.AddComponent<GameObjectSwitcher>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < GetParam().count; ++i) {
        objects.push_back(&engine.world().CreateGameObject("Option" + std::to_string(i)));
        switcher.gameObjects.push_back(objects.back());
    }
    // Start runs here and shows object 0, so the list must be complete by now.
    Frame();
    switcher.SwitchObject(GetParam().choose);
    std::vector<bool> active;
    for (auto* o : objects) active.push_back(o->activeSelf());
    EXPECT_EQ(active, GetParam().active);
}

// Three objects have the indices 0 to 2. Both 3 and -1 fall outside, and the choice made at Start
// stands. With an empty list there is no object to show, neither at Start nor by the call.
INSTANTIATE_TEST_SUITE_P(Numbers, SwitcherTest,
                         ::testing::Values(SwitchCase{"Middle", 3, 1, {false, true, false}},
                                           SwitchCase{"Last", 3, 2, {false, false, true}},
                                           SwitchCase{"EqualToTheLengthChangesNothing", 3, 3, {true, false, false}},
                                           SwitchCase{"NegativeChangesNothing", 3, -1, {true, false, false}},
                                           SwitchCase{"EmptyList", 0, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts calls to the two hooks, which shows how often the base class really begins and ends the
// effect, whatever its timer says.
class CountingEffect : public CountdownEffect {
public:
    int applied = 0, reset = 0;

protected:
    void ApplyEffect() override { ++applied; }
    void ResetEffect() override { ++reset; }
};

// A start while running keeps the longer of what is left and what it asks for, and applies
// nothing again: a shorter start after a longer one shortens nothing.
TEST_F(WidgetFixture, RepeatedStartsExtendTheEffectAndApplyItOnce) {
    // Traced in seconds: 1 is requested and 0.5 remains after 30 frames; 0.2 changes nothing, 1.5
    // replaces the remainder, and 0.2 again changes nothing. After 1.4 s there is 0.1 left, and
    // the next 0.2 s finish it.
    auto& effect = engine.world().CreateGameObject("Shield").AddComponent<CountingEffect>();
    effect.StartEffect(1);
    EXPECT_EQ(effect.applied, 1);
    For(0.5f);
    effect.StartEffect(0.2f);  // shorter than the 0.5 s left: no change
    // A tolerance is needed because 30 frame steps have been subtracted; the 1.5 below is compared
    // closely since no frame has passed since it was set.
    EXPECT_NEAR(effect.countdownTime, 0.5f, 1e-3f);
    effect.StartEffect(1.5f);
    effect.StartEffect(0.2f);  // after the longer one: still 1.5 s
    EXPECT_EQ(effect.applied, 1);
    EXPECT_FLOAT_EQ(effect.countdownTime, 1.5f);
    For(1.4f);
    EXPECT_EQ(effect.reset, 0);
    EXPECT_TRUE(effect.countdownIsStarted);
    For(0.2f);
    EXPECT_EQ(effect.reset, 1);
    EXPECT_FALSE(effect.countdownIsStarted);
    // The end fires once: further frames must not reset the effect again.
    For(1);
    EXPECT_EQ(effect.reset, 1);
}

// Ending by hand with almost 5 s left resets without waiting for a frame, and the next start
// counts as a fresh one, so the effect is applied a second time.
TEST_F(WidgetFixture, CountDownEndResetsAtOnceAndAllowsANewStart) {
    auto& effect = engine.world().CreateGameObject("Shield").AddComponent<CountingEffect>();
    effect.StartEffect(5);
    Frame();
    effect.CountDownEnd();
    EXPECT_EQ(effect.reset, 1);
    effect.StartEffect(1);
    EXPECT_EQ(effect.applied, 2);
}

// Covers both routes to the end: one object is told directly with removal turned off, the other
// hears it from the Animator beside it with the default setting.
TEST_F(WidgetFixture, AnimationEndRemovesTheObjectOnlyWhenAsked) {
    auto& stays = engine.world().CreateGameObject("Stays");
    stays.AddComponent<DestroyedAnimation>().destroyAftherEnd = false;
    auto& goes = engine.world().CreateGameObject("Goes");
    auto& animator = goes.AddComponent<Animator>();
    goes.AddComponent<DestroyedAnimation>();
    // A tracked reference turns false once the object is destroyed, where using the plain `goes`
    // would touch a dead object.
    ObjRef<GameObject> goesRef(&goes);
    Frame();
    stays.GetComponent<DestroyedAnimation>()->AnimationEnd();
    animator.OnEnd.Invoke("Burst");  // the end of the clip on the same object
    Frame();
    EXPECT_FALSE(goesRef);
    EXPECT_NE(engine.world().Find("Stays"), nullptr);
}

TEST_F(WidgetFixture, EachShowingFiresOneRandomTriggerFromTheList) {
    Framework::Utils::Random::Seed(11);
    auto& hero = engine.world().CreateGameObject("Hero");
    auto& animator = hero.AddComponent<Animator>();
    // "Idle" is a valid state but is missing from the trigger list, so finding it among the fired
    // ones would mean that a showing triggered nothing.
    for (const char* s : {"Idle", "Dance", "Jump", "Wave"}) animator.states.push_back({s, nullptr, 1});
    auto& ui = engine.world().CreateGameObject("WinCharacter");
    ui.SetActive(false);
    auto& player = ui.AddComponent<UICharacterRandomAnimPlayer>();
    player.charAnimator = &animator;
    player.winAnimTriggerList = {"Dance", "Jump", "Wave"};
    std::set<std::string> fired;
    // With three triggers and 30 draws, missing one is very unlikely, and the fixed seed keeps the
    // result the same on every run.
    for (int i = 0; i < 30; ++i) {
        ui.SetActive(true);
        // Read straight after activation, without a frame, so the trigger has to fire while the
        // object is being shown.
        fired.insert(animator.currentState());
        ui.SetActive(false);
    }
    EXPECT_EQ(fired, (std::set<std::string>{"Dance", "Jump", "Wave"}));

    player.winAnimTriggerList.clear();
    animator.Play("Idle");
    ui.SetActive(true);  // nothing to pick from: the character keeps what it was doing
    EXPECT_EQ(animator.currentState(), "Idle");
}

// A sheet of `tileX` by `tileY` frames, a moment in seconds, and the frame index and texture
// offset expected at that moment.
struct FrameCase {
    const char* name;
    int tileX, tileY, fps;
    double time;
    int index;
    Vector2 offset;
};

class UVAnimationTest : public WidgetFixture, public ::testing::WithParamInterface<FrameCase> {};

// Frames run left to right from the top row; the offset is the frame's bottom-left corner.
TEST_P(UVAnimationTest, ShowsTheFrameOfTheMoment) {
    const auto& c = GetParam();
    auto& go = engine.world().CreateGameObject("Fire");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    auto& uv = go.AddComponent<UVAnimation>();
    uv.uvTileX = c.tileX;
    uv.uvTileY = c.tileY;
    uv.fps = c.fps;
    Frame();
    // The moment is passed in directly, so the result does not depend on how far the engine clock
    // has run.
    uv.ShowFrameAt(c.time);
    EXPECT_EQ(uv.index, c.index);
    EXPECT_NEAR(uv.offset.x, c.offset.x, 1e-5f);
    EXPECT_NEAR(uv.offset.y, c.offset.y, 1e-5f);
    EXPECT_NEAR(uv.size.x, 1.0f / static_cast<float>(c.tileX), 1e-6f);
    EXPECT_NEAR(uv.size.y, 1.0f / static_cast<float>(c.tileY), 1e-6f);
    EXPECT_EQ(sprite.mainTextureOffset, uv.offset);
    EXPECT_EQ(sprite.mainTextureScale, uv.size);
}

INSTANTIATE_TEST_SUITE_P(Sheets, UVAnimationTest,
                         ::testing::Values(FrameCase{"FirstFrameTopLeft", 4, 4, 30, 0, 0, {0, 0.75f}},
                                           FrameCase{"SecondRowSecondColumn", 4, 4, 30, 5.5 / 30, 5, {0.25f, 0.5f}},
                                           FrameCase{"LastFrameBottomRight", 4, 4, 30, 15.2 / 30, 15, {0.75f, 0}},
                                           FrameCase{"WrapsAroundTheSheet", 4, 4, 30, 17.5 / 30, 1, {0.25f, 0.75f}},
                                           FrameCase{"WideSheet", 8, 2, 10, 1.25, 12, {0.5f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetFixture, UVAnimationFollowsGameTimeEveryFrame) {
    auto& go = engine.world().CreateGameObject("Fire");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    auto& uv = go.AddComponent<UVAnimation>();
    For(0.5f);
    // The expected frame is worked out from the same game clock; 30 and 16 are the default rate
    // and the frame count of the default sheet.
    EXPECT_EQ(uv.index, static_cast<int>(std::floor(Time::timeAsDouble() * 30)) % 16);
    EXPECT_EQ(sprite.mainTextureOffset, uv.offset);
}

struct ViewFixture : WidgetFixture {
    // Makes a new element on each call, so take the reference once and add all components to it.
    GameObject& Bar() { return Element("Bar", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}); }
};

TEST_F(ViewFixture, FillingImageShowsTheValueAsItsFill) {
    auto& bar = Bar();
    auto& image = bar.AddComponent<Image>();
    image.type = ImageType::Filled;
    auto& view = bar.AddComponent<Framework::Views::FillingImageView>();
    view._image = &image;
    // Set through the base type, as a caller that knows only the general value view would do.
    Framework::Views::BaseFloatValueView& base = view;
    base.SetNormalizedValue(0.35f);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.35f);
    EXPECT_FLOAT_EQ(view.NormalizedValue(), 0.35f);
}

struct SliderCase {
    const char* name;
    float min, max, value, expected;
};

class SliderViewTest : public ViewFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderViewTest, ZeroIsTheMinimumAndOneTheMaximum) {
    auto& bar = Bar();
    auto& slider = bar.AddComponent<Slider>();
    // The range is set before the value, because the normalized value is turned into a position
    // within it.
    slider.minValue = GetParam().min;
    slider.maxValue = GetParam().max;
    auto& view = bar.AddComponent<Framework::Views::SliderView>();
    view._slider = &slider;
    view.SetNormalizedValue(GetParam().value);
    EXPECT_FLOAT_EQ(slider.value(), GetParam().expected);
}

// The result is min + value × (max - min): half of 10 to 20 is 10 + 0.5 × 10 = 15. The offset
// ranges would expose a conversion that multiplies by the maximum alone.
INSTANTIATE_TEST_SUITE_P(Ranges, SliderViewTest,
                         ::testing::Values(SliderCase{"UnitRange", 0, 1, 0.3f, 0.3f},
                                           SliderCase{"FromZero", 0, 200, 0.25f, 50},
                                           SliderCase{"OffsetRangeEmpty", 10, 20, 0, 10},
                                           SliderCase{"OffsetRangeHalf", 10, 20, 0.5f, 15},
                                           SliderCase{"OffsetRangeFull", 10, 20, 1, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PercentCase {
    const char* name;
    float value;
    const char* text;
};

class PercentViewTest : public ViewFixture, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentViewTest, ShowsAWholePercent) {
    auto& bar = Bar();
    auto& view = bar.AddComponent<PercentFillingValueView>();
    view.textField = &bar.AddComponent<Text>();
    view.SetNormalizedValue(GetParam().value);
    EXPECT_EQ(view.textField->text, GetParam().text);
}

// 0.254 is 25.4 percent and shows 25, while 0.256 is 25.6 and shows 26, so the value is rounded
// and not cut off. An exact half is left untested.
INSTANTIATE_TEST_SUITE_P(Values, PercentViewTest,
                         ::testing::Values(PercentCase{"Empty", 0, "0%"}, PercentCase{"Full", 1, "100%"},
                                           PercentCase{"RoundsDown", 0.254f, "25%"},
                                           PercentCase{"RoundsUp", 0.256f, "26%"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProgressCase {
    const char* name;
    float amount, total;
    const char* text;
    // The share expected on the image, from 0 to 1, separate from the amounts in the text.
    float fill;
};

class ProgressBarTest : public ViewFixture, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressBarTest, TextShowsTheAmountOutOfTheTotalAndTheImageTheShare) {
    const auto& c = GetParam();
    auto& bar = Bar();
    auto& image = bar.AddComponent<Image>();
    auto& fill = bar.AddComponent<Framework::Views::FillingImageView>();
    fill._image = &image;
    auto& progress = bar.AddComponent<ProgressBarWithText>();
    progress.percentFillingValue = &bar.AddComponent<Text>();
    // The bar writes its text itself but passes the share on to this view, which needs its own
    // image set beforehand.
    progress.fillingImageView = &fill;
    progress.FillValue(c.amount, c.total);
    EXPECT_EQ(progress.percentFillingValue->text, c.text);
    EXPECT_FLOAT_EQ(image.fillAmount, c.fill);
}

// Whole amounts appear without decimals and 2.5 keeps its one. A total of 0 must give an empty
// bar, where a plain 0 / 0 would yield NaN.
INSTANTIATE_TEST_SUITE_P(Amounts, ProgressBarTest,
                         ::testing::Values(ProgressCase{"Whole", 3, 10, "3 / 10", 0.3f},
                                           ProgressCase{"Fraction", 2.5f, 4, "2.5 / 4", 0.625f},
                                           ProgressCase{"Done", 7, 7, "7 / 7", 1},
                                           ProgressCase{"NoTotalShowsEmpty", 0, 0, "0 / 0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One call reaches both views: 1 of 4 is a share of 0.25, which the label turns into "25%" and the
// image takes as its fill.
TEST_F(ViewFixture, PercentProgressBarFillsBothViews) {
    auto& bar = Bar();
    auto& image = bar.AddComponent<Image>();
    auto& fill = bar.AddComponent<Framework::Views::FillingImageView>();
    fill._image = &image;
    auto& label = Element("Label", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    auto& percent = label.AddComponent<PercentFillingValueView>();
    percent.textField = &label.AddComponent<Text>();
    auto& progress = bar.AddComponent<ProgressBarWithTextFillingValue>();
    progress.percentFillingValue = &percent;
    progress.fillingImageView = &fill;
    progress.FillValue(1, 4);
    EXPECT_EQ(percent.textField->text, "25%");
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
}

}  // namespace

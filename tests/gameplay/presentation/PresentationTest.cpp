// The presentation actions: moves, turns, scales and fades on their own sequences with their
// pause, resume and stop, the speech bubble for the action's duration, the sound actions on a
// channel, the animation action's announcement and the weighted random pick.
#include <gtest/gtest.h>

#include <cmath>

#include "../actions/ActionScene.h"
#include "framework/Utils/Random.h"
#include "gameplay/presentation/ActionCamAdaptWidth.h"
#include "gameplay/presentation/ActionChangeSortingGroupOrder.h"
#include "gameplay/presentation/ActionMove.h"
#include "gameplay/presentation/ActionPlayAnimation.h"
#include "gameplay/presentation/ActionRotate.h"
#include "gameplay/presentation/ActionScale.h"
#include "gameplay/presentation/ActionSetPos.h"
#include "gameplay/presentation/ActionShowDialogBubble.h"
#include "gameplay/presentation/ActionSpriteMeshInstanceAlpha.h"
#include "gameplay/presentation/ActionSpriteRenderAlpha.h"
#include "gameplay/presentation/ActionPlayBgSound.h"
#include "gameplay/presentation/ActionPlayRandomSound.h"
#include "gameplay/presentation/ActionPlaySound.h"
#include "platform/core/World.h"

using namespace actiontest;
using engine::Vector3;

namespace {

// A tween made between frames starts in the next frame and moves from the one after it.
constexpr int kStartFrame = 1;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

engine::Transform& Marker(ActionScene& s, const std::string& name, Vector3 at) {
    auto& t = s.engine.world().CreateGameObject(name).transform();
    t.SetPosition(at);
    return t;
}

// Start (0, 0, 0), end (4, 5, 0), the target at (1, 2, 3), two seconds.
struct MoveScene {
    ActionScene s;
    engine::Transform& target = Marker(s, "Target", {1, 2, 3});
    // The action's own timer would stop (and so cut) the move; here only commands do.
    ActionMove& move = s.Make<ActionMove>("Move", 10.0f);
    MoveScene(bool x, bool y, bool z) {
        move.targetTransform = &target;
        move.startPoint = &Marker(s, "Start", {0, 0, 0});
        move.endPoint = &Marker(s, "End", {4, 5, 0});
        move.moveTime = 2.0f;
        move.xConstant = x;
        move.yConstant = y;
        move.zConstant = z;
        s.Frames(1);
    }
};

struct MoveCase {
    const char* name;
    bool x, y, z;
    Vector3 start, half, end;
};

class MoveAxes : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveAxes, ConstantAxesStayWhereTheTargetIs) {
    const MoveCase& c = GetParam();
    MoveScene m(c.x, c.y, c.z);
    m.move.Play();
    ExpectNear(m.target.position(), c.start);
    m.s.Frames(kStartFrame + 4);
    ExpectNear(m.target.position(), c.half);
    m.s.Frames(4);
    ExpectNear(m.target.position(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveAxes,
                         ::testing::Values(MoveCase{"Free", false, false, false, {0, 0, 0}, {2, 2.5f, 0}, {4, 5, 0}},
                                           MoveCase{"YConstant", false, true, false, {0, 2, 0}, {2, 2, 0}, {4, 2, 0}},
                                           MoveCase{"XAndZConstant", true, false, true, {1, 0, 3}, {1, 2.5f, 3}, {1, 5, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Paused half-way and resumed: back at the start and holding; a later stop leaves it there.
TEST(ActionMove, ResumedMoveWaitsAtTheStart) {
    MoveScene m(false, false, false);
    m.move.Play();
    m.s.Frames(4);
    m.move.Pause();
    Vector3 held = m.target.position();
    m.s.Frames(2);
    ExpectNear(m.target.position(), held);
    m.move.Resume();
    m.s.Frames(1);
    ExpectNear(m.target.position(), {0, 0, 0});
    m.s.Frames(4);
    ExpectNear(m.target.position(), {0, 0, 0});
    m.move.Stop();
    m.s.Frames(8);
    ExpectNear(m.target.position(), {0, 0, 0});
}

// Stopped half-way a move stays where it is.
TEST(ActionMove, StoppedMoveStaysWhereItIs) {
    MoveScene m(false, false, false);
    m.move.Play();
    m.s.Frames(kStartFrame + 4);
    m.move.Stop();
    m.s.Frames(8);
    ExpectNear(m.target.position(), {2, 2.5f, 0});
}

// A full turn beyond 360°: 0 to 720 about z over two seconds is at 360 (upright) half-way and
// passes 90 after a quarter; a pause holds it.
TEST(ActionRotate, FullTurnAndPause) {
    ActionScene s;
    auto& target = Marker(s, "Target", {});
    auto& rotate = s.Make<ActionRotate>("Rotate", 10.0f);
    rotate.targetTransform = &target;
    rotate.startRotate = {0, 0, 45};
    rotate.targetRotate = {0, 0, 45 + 720};
    rotate.rotateTime = 2.0f;
    s.Frames(1);
    rotate.Play();
    EXPECT_NEAR(target.eulerAngles().z, 45, 1e-3f);
    s.Frames(kStartFrame + 1);  // an eighth of two turns: 90°
    EXPECT_NEAR(target.eulerAngles().z, 135, 1e-2f);
    rotate.Pause();
    s.Frames(3);
    EXPECT_NEAR(target.eulerAngles().z, 135, 1e-2f);
    rotate.Resume();
    s.Frames(1);
    EXPECT_NEAR(target.eulerAngles().z, 45, 1e-2f);
}

// The scale tween is not the action's: stopping the action half-way does not stop it.
TEST(ActionScale, StoppedScaleStillFinishes) {
    ActionScene s;
    auto& target = Marker(s, "Target", {});
    auto& scale = s.Make<ActionScale>("Scale", 1.0f);
    scale.targetTransform = &target;
    scale.startScale = {1, 1, 1};
    scale.targetScale = {3, 3, 3};
    scale.scaleTime = 1.0f;
    s.Frames(1);
    scale.Play();
    s.Frames(kStartFrame + 2);
    ExpectNear(target.localScale(), {2, 2, 2});
    scale.Stop();
    scale.Pause();
    s.Frames(2);
    ExpectNear(target.localScale(), {3, 3, 3});
}

// Fades keep red, green and blue and move only alpha; stopped half-way they stay half
// transparent, resumed they return to the start alpha and hold.
template <class A, class R>
void FadeCase(void (*bind)(A&, R&)) {
    ActionScene s;
    auto& go = s.engine.world().CreateGameObject("Sprite");
    auto& renderer = go.AddComponent<R>();
    renderer.color = engine::Color{0.2f, 0.4f, 0.6f, 0.3f};
    auto& fade = s.Make<A>("Fade", 10.0f);
    bind(fade, renderer);
    fade.alphaTime = 1.0f;
    fade.startAlpha = 1;
    fade.endAlpha = 0;
    s.Frames(1);
    fade.Play();
    EXPECT_EQ(renderer.color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    s.Frames(kStartFrame + 2);
    EXPECT_NEAR(renderer.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(renderer.color.r, 0.2f);
    EXPECT_EQ(renderer.color.g, 0.4f);
    EXPECT_EQ(renderer.color.b, 0.6f);
    fade.Stop();
    s.Frames(4);
    EXPECT_NEAR(renderer.color.a, 0.5f, 1e-4f);
    fade.Play();
    s.Frames(1);
    fade.Pause();
    fade.Resume();
    s.Frames(3);
    EXPECT_NEAR(renderer.color.a, 1.0f, 1e-4f);
}

TEST(Fades, SpriteMeshInstanceAlpha) {
    FadeCase<ActionSpriteMeshInstanceAlpha, engine::SpriteMeshInstance>(
        [](ActionSpriteMeshInstanceAlpha& a, engine::SpriteMeshInstance& m) { a.spriteMeshInstance = &m; });
}

TEST(Fades, SpriteRenderAlpha) {
    FadeCase<ActionSpriteRenderAlpha, engine::SpriteRenderer>(
        [](ActionSpriteRenderAlpha& a, engine::SpriteRenderer& r) { a.targetSpriteRender = &r; });
}

// The camera's world width goes from start to end and keeps going after a stop.
TEST(ActionCamAdaptWidth, WidthTweensToItsEnd) {
    ActionScene s;
    auto& adapter = s.engine.world().CreateGameObject("Camera").AddComponent<CameraAdaptWidth>();
    auto& zoom = s.Make<ActionCamAdaptWidth>("Zoom", 1.0f);
    zoom.cameraAdaptWidth = &adapter;
    zoom.startAdaptWidth = 10;
    zoom.endAdaptWidth = 6;
    zoom.changeTme = 1.0f;
    s.Frames(1);
    zoom.Play();
    EXPECT_FLOAT_EQ(adapter.sceneWidth, 10);
    s.Frames(kStartFrame + 2);
    EXPECT_NEAR(adapter.sceneWidth, 8, 1e-4f);
    zoom.Stop();
    s.Frames(2);
    EXPECT_NEAR(adapter.sceneWidth, 6, 1e-4f);
}

// The instant ones: a position copied, a drawing order set.
TEST(InstantActions, SetPosAndSortingOrder) {
    ActionScene s;
    auto& target = Marker(s, "Target", {1, 1, 1});
    auto& setPos = s.Make<ActionSetPos>("SetPos");
    setPos.targetTransform = &target;
    setPos.targetPos = &Marker(s, "There", {7, -2, 0.5f});
    auto& group = s.engine.world().CreateGameObject("Group").AddComponent<engine::SortingGroup>();
    auto& order = s.Make<ActionChangeSortingGroupOrder>("Order");
    order.targetSortingGroup = &group;
    order.sortingOrder = 12;
    s.Frames(1);
    setPos.Play();
    order.Play();
    ExpectNear(target.position(), {7, -2, 0.5f});
    EXPECT_EQ(group.sortingOrder, 12);
}

TEST(ActionShowDialogBubble, ShowsItsTextForItsDuration) {
    ActionScene s;
    auto& owner = s.engine.world().CreateGameObject("Bubble");
    auto& bubble = owner.AddComponent<DialogBubbleController>();
    auto& visual = s.engine.world().CreateGameObject("Visual", &owner);
    visual.SetActive(false);
    bubble.visual = &visual;
    bubble.textMeshPro = &s.engine.world().CreateGameObject("Text", &owner).AddComponent<engine::Text>();
    auto& say = s.Make<ActionShowDialogBubble>("Say", 3.0f);
    say.dialogBubbleController = &bubble;
    say.dialogText = "Hello!";
    s.Frames(1);
    say.Play();
    EXPECT_TRUE(visual.activeSelf());
    EXPECT_EQ(bubble.textMeshPro->text, "Hello!");
    s.Frames(11);
    EXPECT_TRUE(visual.activeSelf());
    s.Frames(1);
    EXPECT_FALSE(visual.activeSelf());
}

TEST(ActionPlayAnimation, PlaysAndAnnouncesOnlyWithAPlayer) {
    ActionScene s;
    auto& animator = s.engine.world().CreateGameObject("Hero").AddComponent<engine::Animator>();
    auto& without = s.Make<ActionPlayAnimation>("Without");
    auto& with = s.Make<ActionPlayAnimation>("With");
    with.animancer = &animator;
    with.anim.clip = std::make_shared<engine::AnimationClip>();
    std::vector<int> announced;
    without.OnPlayAction.Add([&](int id) { announced.push_back(id); });
    with.OnPlayAction.Add([&](int id) { announced.push_back(id); });
    s.Frames(1);
    without.Play();
    EXPECT_TRUE(announced.empty());
    with.Play();
    EXPECT_EQ(announced, (std::vector<int>{with.GetInstanceID()}));
    EXPECT_TRUE(animator.isPlaying());
}

// What the sound actions ask of their channel.
class ChannelLog : public IAudioSystem {
public:
    std::vector<std::string> calls;
    void Mute() override {}
    void PlayBgMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool ignorePause) override {
        calls.push_back("music " + Describe(clip, volume, loop, ignorePause));
    }
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool ignorePause) override {
        calls.push_back("sound " + Describe(clip, volume, loop, ignorePause));
    }
    engine::Event<>& OnAudioSourceMuted() override { return muted_; }
    engine::Event<>& OnAudioSourceUnmuted() override { return unmuted_; }
    void Unmute() override {}
    void Muffle() override {}
    void UnMuffle() override {}
    void MuteVolume() override { calls.push_back("mute"); }
    void UnmuteVolume() override { calls.push_back("unmute"); }

private:
    static std::string Describe(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool ignorePause) {
        char v[16];
        std::snprintf(v, sizeof v, "%.1f", volume);
        return (clip ? clip->path() : std::string("none")) + " " + v + (loop ? " loop" : "") + (ignorePause ? " ignorePause" : "");
    }
    engine::Event<> muted_, unmuted_;
};

struct SoundScene {
    ChannelLog sound, music;
    ActionScene s{[this](di::Container& c) {
        c.BindInstance<IAudioSystem>(&sound);
        c.BindInstance<IAudioSystem>(&music, "music");
    }};
};

// A sound action sounds when its delay runs out; with loop set only a STOP sounds it, looping;
// pause and resume act on the whole channel.
TEST(ActionPlaySound, SoundsAfterItsDelayOrOnStop) {
    SoundScene sc;
    auto& once = sc.s.Make<ActionPlaySound>("Once", 0.5f);
    once.audioClip = engine::AudioClip::Create("ding", 1);
    once.volume = 0.8f;
    auto& looped = sc.s.Make<ActionPlaySound>("Looped", 0.5f, true);
    looped.audioClip = engine::AudioClip::Create("hum", 1);
    sc.s.Frames(1);
    once.Play();
    looped.Play();
    sc.s.Frames(1);
    EXPECT_TRUE(sc.sound.calls.empty());
    sc.s.Frames(1);
    EXPECT_EQ(sc.sound.calls, (std::vector<std::string>{"sound ding 0.8"}));
    sc.s.Frames(8);
    looped.Pause();
    looped.Resume();
    looped.Stop();
    EXPECT_EQ(sc.sound.calls, (std::vector<std::string>{"sound ding 0.8", "mute", "unmute", "sound hum 1.0 loop"}));
    EXPECT_TRUE(sc.music.calls.empty());
}

// Background music starts at once on the music channel, looping when the action loops.
TEST(ActionPlayBgSound, LoopingMusicStartsAtOnce) {
    SoundScene sc;
    auto& bg = sc.s.Make<ActionPlayBgSound>("Bg", 5.0f, true);
    bg.audioClip = engine::AudioClip::Create("theme", 60);
    sc.s.Frames(1);
    bg.Play();
    EXPECT_EQ(sc.music.calls, (std::vector<std::string>{"music theme 0.7 loop"}));
    EXPECT_TRUE(sc.sound.calls.empty());
}

// Two entries of equal weight come up about half of the time each, on the shared generator;
// the action plays the drawn entry's clip at its volume.
TEST(ActionPlayRandomSound, EqualEntriesAboutHalfAndHalf) {
    Framework::Utils::Random::Seed(12345);
    std::vector<RandomAudioClip> clips(2);
    clips[0].audioClip = engine::AudioClip::Create("a", 1);
    clips[1].audioClip = engine::AudioClip::Create("b", 1);
    clips[1].volume = 0.5f;
    int first = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) first += PickRandomAudioClip(clips) == 0;
    EXPECT_NEAR(static_cast<double>(first) / draws, 0.5, 0.02);
    EXPECT_EQ(PickRandomAudioClip({}), -1);

    SoundScene sc;
    auto& random = sc.s.Make<ActionPlayRandomSound>("Random");
    random.randomAudioClips = clips;
    sc.s.Frames(1);
    for (int i = 0; i < 20; ++i) random.Stop();
    int a = 0, b = 0;
    for (auto& call : sc.sound.calls) {
        a += call == "sound a 1.0";
        b += call == "sound b 0.5";
    }
    EXPECT_EQ(a + b, 20);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
}

// Weights that count for nothing fall back to the first entry.
TEST(ActionPlayRandomSound, NoWeightPicksTheFirst) {
    std::vector<RandomAudioClip> clips(3);
    for (auto& c : clips) c.playChance = 0;
    EXPECT_EQ(PickRandomAudioClip(clips), 0);
}

}  // namespace

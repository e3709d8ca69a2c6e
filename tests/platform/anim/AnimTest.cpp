/*
 * Checks keyframe clips and the two components that play them, from clip JSON to values on
 * transforms and component fields. The first tests parse text directly and need no engine. The
 * later ones use AnimFixture, which writes clip files into a temporary folder, builds an Engine
 * over it and moves time on in fixed steps, so expected values follow from frame counts. The clip
 * text kBob serves both groups, so changing its keys changes expectations throughout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/scene/Engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A target with one number and one text field, so both keyed and framed tracks have something to
// drive. The names given in Describe must match the "property" values in kBob.
class Glow : public Component {
public:
    float alpha = 1;
    std::string sprite;
    static void Describe(Fields<Glow>& f) { f("alpha", &Glow::alpha)("sprite", &Glow::sprite); }
};

std::shared_ptr<AnimationClip> Clip(const char* text, const char* name = "Anim/test") {
    return AnimationClip::Parse(json::parse(text), name);
}

// The first track names a child by path; the other two have no path and act on the animated object
// itself. At 0.25 s the clip gives y = 1, alpha = 0.75 and sprite "b"; from 1 s on it gives 1, 0
// and "c".
const char* kBob = R"({"duration": 1, "loop": false, "tracks": [
    {"path": "Body", "property": "position.y", "keys": [[0, 0], [0.5, 2], [1, 1]]},
    {"component": "Glow", "property": "alpha", "keys": [[0, 1], [1, 0]]},
    {"component": "Glow", "property": "sprite", "frames": [[0, "a"], [0.25, "b"], [0.75, "c"]]}]})";

struct SampleCase {
    const char* name;
    float time;
    float value;
};

class TrackSample : public ::testing::TestWithParam<SampleCase> {};

// Keys interpolate linearly and hold their first and last values outside their range.
TEST_P(TrackSample, InterpolatesBetweenKeys) {
    // Track 0 is position.y. 0.25 lies halfway between the keys (0, 0) and (0.5, 2), giving 1;
    // 0.75 lies halfway from 2 down to 1, giving 1.5.
    auto clip = Clip(kBob);
    EXPECT_FLOAT_EQ(clip->tracks()[0].Sample(GetParam().time), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Times, TrackSample,
                         ::testing::Values(SampleCase{"Before", -1, 0}, SampleCase{"First", 0, 0},
                                           SampleCase{"Rising", 0.25f, 1}, SampleCase{"Peak", 0.5f, 2},
                                           SampleCase{"Falling", 0.75f, 1.5f}, SampleCase{"After", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationClipContent, BadTracksAreRefusedWithTheirPlace) {
    EXPECT_THROW(Clip(R"({"tracks": [{"property": "position.w", "keys": [[0, 1]]}]})"), FieldError);
    EXPECT_THROW(Clip(R"({"tracks": [{"property": "position.x"}]})"), FieldError);
    EXPECT_THROW(Clip(R"({"tracks": [{"property": "position.x", "frames": [[0, 1]]}]})"), FieldError);
    try {
        Clip(R"({"tracks": [{"property": "scale.x", "keys": [[0, "big"]]}]})", "Anim/hero");
        // Reached only if parsing accepted the text key value.
        FAIL();
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("Anim/hero: tracks[0]"), std::string::npos) << e.what();
    }
    // With no "duration" given, the time of the last key becomes the length.
    EXPECT_FLOAT_EQ(Clip(R"({"tracks": [{"property": "scale.x", "keys": [[0, 1], [2.5, 3]]}]})")->duration(), 2.5f);
}

struct AnimFixture : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("crossroads-anim-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    GameObject* hero = nullptr;
    GameObject* body = nullptr;
    Glow* glow = nullptr;
    AnimFixture() {
        fs::create_directories(root / "Anim");
        // The unnamed stream closes at the end of the statement, so the clip is complete on disk
        // before anything loads it.
        std::ofstream(root / "Anim/bob.anim.json") << kBob;
        std::ofstream(root / "Anim/spin.anim.json")
            << R"({"duration": 2, "loop": true, "tracks": [{"property": "rotation.z", "keys": [[0, 0], [2, 180]]}]})";
        engine = std::make_unique<Engine>(std::vector<fs::path>{root});
        RegisterAnimTypes(engine->registry());
        // The registered name is the one kBob's "component" entries use.
        engine->registry().Register<Glow>("Glow");
        auto& scene = engine->world().CreateScene("Test");
        engine->world().CompleteLoad(scene);
        hero = &engine->world().CreateGameObject("Hero");
        body = &engine->world().CreateGameObject("Body", hero);
        glow = &hero->AddComponent<Glow>();
    }
    ~AnimFixture() override {
        // The engine goes before the folder it reads from; hero, body and glow are invalid from
        // here on.
        engine.reset();
        fs::remove_all(root);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
};

// A named state drives a child's transform and a component's fields; a clip that does not
// loop holds its end and reports it once.
TEST_F(AnimFixture, AnimatorPlaysAStateOnTheTransformAndOnComponentFields) {
    auto& animator = hero->AddComponent<Animator>();
    animator.states = {{"Bob", AnimationClip::Load("Anim/bob"), 1}};
    std::vector<std::string> ended;
    // The callback refers to `ended`, which is declared first and therefore outlives the
    // subscription object.
    auto sub = animator.OnEnd.Subscribe([&](const std::string& s) { ended.push_back(s); });
    EXPECT_FALSE(animator.Play("Missing"));
    ASSERT_TRUE(animator.Play("Bob"));
    // Play applies the clip's start at once: no frame has run yet, and the field was empty before.
    EXPECT_EQ(glow->sprite, "a");
    Frames(15);  // 0.25 s
    EXPECT_NEAR(body->transform().localPosition().y, 1, 1e-3f);
    EXPECT_NEAR(glow->alpha, 0.75f, 1e-3f);
    EXPECT_EQ(glow->sprite, "b");
    EXPECT_EQ(animator.currentState(), "Bob");
    // 65 frames make about 1.08 s, past the 1 s clip, so the values are exactly those of the last
    // keys.
    Frames(50);
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 1);
    EXPECT_FLOAT_EQ(glow->alpha, 0);
    EXPECT_EQ(glow->sprite, "c");
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_EQ(ended, std::vector<std::string>{"Bob"});
}

TEST_F(AnimFixture, LoopingClipsWrapAndATransitionStartsWhereItSays) {
    auto& animator = hero->AddComponent<Animator>();
    // Speed 2, starting at 0.5 of the clip's length rather than at 0.5 s: halfway through 2 s is 1
    // s, hence 90 degrees, where 0.5 s would give 45.
    ClipTransition spin{AnimationClip::Load("Anim/spin"), 2, 0.5f};
    animator.Play(spin);
    EXPECT_NEAR(hero->transform().localEulerAngles().z, 90, 1e-2f);
    Frames(30);  // 0.5 s at double speed: one second further
    EXPECT_NEAR(hero->transform().localEulerAngles().z, 180, 1e-2f);
    Frames(30);  // wrapped to the start
    // Adding 1 before the remainder and taking it off afterwards turns an angle just under 360
    // into one just under 0 (359.99 becomes -0.01), while 90 stays 90.
    EXPECT_NEAR(std::fmod(hero->transform().localEulerAngles().z + 1, 360) - 1, 90, 1e-2f);
    EXPECT_TRUE(animator.isPlaying());
}

// Discarding the states forgets the bindings: the next Play finds objects added since.
TEST_F(AnimFixture, DiscardAllRebindsOnTheNextPlay) {
    auto& animator = hero->AddComponent<Animator>();
    animator.states = {{"Bob", AnimationClip::Load("Anim/bob"), 1}};
    animator.Play("Bob");
    World::Destroy(body);
    Frames(2);  // the destroyed child is skipped, not touched
    // The same name under the same parent, so the clip's "Body" path can resolve to this object.
    auto& newBody = engine->world().CreateGameObject("Body", hero);
    animator.DiscardAll();
    EXPECT_FALSE(animator.isPlaying());
    animator.Play("Bob");
    Frames(30);
    // 30 frames reach the peak key at 0.5 s. Had the two earlier frames still counted, y would be
    // about 1.93, so this also shows that the clip started over.
    EXPECT_NEAR(newBody.transform().localPosition().y, 2, 1e-3f);
}

TEST_F(AnimFixture, DefaultStatePlaysOnStart) {
    auto& animator = hero->AddComponent<Animator>();
    animator.states = {{"Spin", AnimationClip::Load("Anim/spin"), 1}};
    // Set after the component is added but before the first step, which is early enough for the
    // default state to be picked up.
    animator.defaultState = "Spin";
    Frames(31);
    EXPECT_EQ(animator.currentState(), "Spin");
    // Spin turns 90 degrees a second, so 31 frames give about 46; the bound of 40 leaves a few
    // frames for starting.
    EXPECT_GT(hero->transform().localEulerAngles().z, 40);
}

// The single-clip animation plays only while enabled and starts over when enabled again.
TEST_F(AnimFixture, SingleClipAnimationPlaysWhileEnabled) {
    // Inactive while the component is set up, so the clip is already assigned when the animation
    // becomes enabled.
    hero->SetActive(false);
    auto& animation = hero->AddComponent<Animation>();
    animation.clip = AnimationClip::Load("Anim/bob");
    hero->SetActive(true);
    Frames(15);
    EXPECT_NEAR(glow->alpha, 0.75f, 1e-3f);
    animation.SetEnabled(false);
    Frames(30);
    EXPECT_NEAR(glow->alpha, 0.75f, 1e-3f) << "a disabled animation leaves values where they are";
    EXPECT_FALSE(animation.isPlaying());
    animation.SetEnabled(true);
    // Enabling samples the clip's start immediately, without waiting for a frame.
    EXPECT_FLOAT_EQ(glow->alpha, 1);
    EXPECT_TRUE(animation.isPlaying());
}

TEST_F(AnimFixture, ClipFieldsReadResourcePaths) {
    auto& animation = hero->AddComponent<Animation>();
    LoadContext ctx(&engine->resources());
    FieldsOf<Animation>().Find("clip")->read(&animation, json("Anim/spin"), ctx);
    ASSERT_TRUE(animation.clip);
    EXPECT_TRUE(animation.clip->loop());
    EXPECT_THROW(FieldsOf<Animation>().Find("clip")->read(&animation, json("Anim/none"), ctx), FieldError);
    // The failed read above left the earlier clip in place.
    EXPECT_EQ(animation.clip->name(), "Anim/spin");
    // Compares pointers: loading the same path again yields the same shared clip.
    EXPECT_EQ(AnimationClip::Load("Anim/spin"), animation.clip);
}

}  // namespace

// The hero's drawing in motion, with the shipped art: every layer shows the same walk frame while
// he moves and its standing picture when he stops, whatever picture it was given last (as a
// costume node gives it, at any moment); the figure bobs in the walk and breathes on still feet,
// and a standing hero blinks now and then.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>

#include "../../platform/core/TestSupport.h"
#include "../../support/TempDir.h"
#include "gameplay/presentation/HeroWalkAnimator.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace {

const std::filesystem::path kShipped = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content";
constexpr float kDt = 1.0f / 60;
enum Layer { kBody, kDown, kTop, kHair, kHat, kLayers };

std::shared_ptr<engine::Sprite> Art(const std::string& path) {
    auto sprite = engine::Sprite::Load(path);
    EXPECT_NE(sprite, nullptr) << path;
    return sprite;
}

engine::Scene& Loaded(engine::World& world) {
    engine::Scene& scene = world.CreateScene("Test");
    world.CompleteLoad(scene);
    return scene;
}

// A hero made as the template makes him: the layers on the body's node, the animator on the root.
struct Walker {
    testsupport::TempDir dir;
    engine::Engine engine{{dir.path(), kShipped}};
    engine::Scene& scene = Loaded(engine.world());
    engine::GameObject& hero = engine.world().CreateGameObject("Hero");
    engine::GameObject& body = engine.world().CreateGameObject("Body", &hero);
    engine::SpriteRenderer* layers[kLayers] = {};
    HeroWalkAnimator* animator = nullptr;

    Walker() {
        hero.transform().SetPosition({-4, -0.8f, 0});
        body.transform().SetLocalPosition({0, 0.05f, 0});
        body.transform().SetLocalScale({0.55f, 0.55f, 1});
        const char* pictures[kLayers] = {"Sprites/Hero/body", "Sprites/Hero/Down/jungleDown", "Sprites/Hero/Top/jungleTop",
                                         "Sprites/Hero/Hair/hair9", "Sprites/Hero/Hat/jungleHat"};
        for (int i = 0; i < kLayers; ++i) {
            engine::GameObject& at = i == kBody ? body : engine.world().CreateGameObject("Layer", &body);
            layers[i] = &at.AddComponent<engine::SpriteRenderer>();
            layers[i]->sprite = Art(pictures[i]);
        }
        animator = &hero.AddComponent<HeroWalkAnimator>();
        for (auto* layer : layers) animator->layers.push_back(layer);
        animator->figure = &body.transform();
        engine.Step(kDt);
    }
    void Walk(float dx) {
        hero.transform().Translate({dx, 0, 0});
        engine.Step(kDt);
    }
    std::string Shown(Layer layer) const { return layers[layer]->sprite ? layers[layer]->sprite->path() : "(none)"; }
    // The frame the body shows: 0 standing, the N of body_walkN, or WalkLayer::kBlink.
    int BodyFrame() const {
        const std::string shown = Shown(kBody);
        if (shown == "Sprites/Hero/body") return 0;
        if (shown == "Sprites/Hero/body_blink") return WalkLayer::kBlink;
        const std::string prefix = "Sprites/Hero/body_walk";
        EXPECT_EQ(shown.rfind(prefix, 0), 0u) << shown;
        return std::stoi(shown.substr(prefix.size()));
    }
};

std::string Frame(const std::string& standing, int frame) {
    return frame == 0 ? standing : standing + "_walk" + std::to_string(frame);
}

TEST(HeroWalkAnimator, AllLayersShowOneWalkFrameWhileHeMovesAndStandWhenHeStops) {
    Walker w;
    EXPECT_EQ(w.BodyFrame(), 0);
    std::set<int> seen;
    for (int i = 0; i < 90; ++i) {
        w.Walk(i < 45 ? 0.03f : -0.03f);  // there and back: both ways are a walk
        const int frame = w.BodyFrame();
        ASSERT_GE(frame, 1) << "step " << i;
        ASSERT_LE(frame, WalkCycle::kWalkFrames) << "step " << i;
        seen.insert(frame);
        EXPECT_EQ(w.Shown(kDown), Frame("Sprites/Hero/Down/jungleDown", frame)) << "step " << i;
        EXPECT_EQ(w.Shown(kTop), Frame("Sprites/Hero/Top/jungleTop", frame)) << "step " << i;
        // Hair and hat do not move against the body: they have no frames and keep their picture.
        EXPECT_EQ(w.Shown(kHair), "Sprites/Hero/Hair/hair9");
        EXPECT_EQ(w.Shown(kHat), "Sprites/Hero/Hat/jungleHat");
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));

    for (int i = 0; i < 30; ++i) w.engine.Step(kDt);
    EXPECT_EQ(w.BodyFrame(), 0);
    EXPECT_EQ(w.Shown(kDown), "Sprites/Hero/Down/jungleDown");
    EXPECT_EQ(w.Shown(kTop), "Sprites/Hero/Top/jungleTop");
}

// Rising or sinking on the spot (a balloon carries him off) is no walk.
TEST(HeroWalkAnimator, AMoveStraightUpIsNoWalk) {
    Walker w;
    for (int i = 0; i < 30; ++i) {
        w.hero.transform().Translate({0, 0.05f, 0});
        w.engine.Step(kDt);
        EXPECT_EQ(w.BodyFrame(), 0) << "step " << i;
    }
}

// The costume node puts the standing picture of a new element on its layer: the very next
// drawing shows that element in the frame the others show, paused or not.
TEST(HeroWalkAnimator, AnOutfitChangedMidWalkShowsAtOnceInTheCurrentFrame) {
    Walker w;
    for (int i = 0; i < 10; ++i) w.Walk(0.03f);
    w.layers[kDown]->sprite = Art("Sprites/Hero/Down/kilt");
    w.layers[kHat]->sprite = Art("Sprites/Hero/Hat/crown");
    w.Walk(0.03f);
    int frame = w.BodyFrame();
    ASSERT_GE(frame, 1);
    EXPECT_EQ(w.Shown(kDown), Frame("Sprites/Hero/Down/kilt", frame));
    EXPECT_EQ(w.Shown(kHat), "Sprites/Hero/Hat/crown");

    engine::Time::SetTimeScale(0);  // the settings open: the game holds, the shop may dress him
    w.engine.Step(kDt);
    w.layers[kTop]->sprite = Art("Sprites/Hero/Top/hoodie");
    w.engine.Step(kDt);
    EXPECT_EQ(w.BodyFrame(), frame);
    EXPECT_EQ(w.Shown(kTop), Frame("Sprites/Hero/Top/hoodie", frame));
    engine::Time::SetTimeScale(1);

    for (int i = 0; i < 30; ++i) w.engine.Step(kDt);
    EXPECT_EQ(w.Shown(kDown), "Sprites/Hero/Down/kilt");
    EXPECT_EQ(w.Shown(kTop), "Sprites/Hero/Top/hoodie");
}

TEST(HeroWalkAnimator, TheFigureBobsInTheWalkAndBreathesOnStillFeet) {
    Walker w;
    const float place = 0.05f, scale = 0.55f;
    const float feet = place + w.animator->feet * scale;
    std::set<int> risen;
    for (int i = 0; i < 60; ++i) {
        w.Walk(0.03f);
        const float y = w.body.transform().localPosition().y;
        const int frame = w.BodyFrame();
        if (frame == 1 || frame == 3) {
            EXPECT_NEAR(y, place + w.animator->bob, 1e-5f) << "frame " << frame;
            risen.insert(frame);
        }
        EXPECT_GT(y, place) << "frame " << frame;
        EXPECT_FLOAT_EQ(w.body.transform().localScale().y, scale);
    }
    EXPECT_EQ(risen.size(), 2u);

    float tallest = 0;
    for (int i = 0; i < 200; ++i) {
        w.engine.Step(kDt);
        if (w.BodyFrame() >= 1 && w.BodyFrame() <= WalkCycle::kWalkFrames) continue;  // still settling
        const engine::Vector3 at = w.body.transform().localPosition(), size = w.body.transform().localScale();
        tallest = std::max(tallest, size.y);
        EXPECT_NEAR(at.y + w.animator->feet * size.y, feet, 1e-5f) << "step " << i;
        EXPECT_FLOAT_EQ(size.x, scale);
    }
    EXPECT_NEAR(tallest, scale * (1 + w.animator->breath), scale * w.animator->breath * 0.05f);
}

// Only the body has a blink: it shows for a moment once he has stood a while, then again at the
// same spacing, while his clothes keep their standing pictures; a step opens his eyes at once.
TEST(HeroWalkAnimator, AStandingHeroBlinksNowAndThen) {
    Walker w;
    const int every = static_cast<int>(w.animator->blinkEvery / kDt), closed = static_cast<int>(w.animator->blinkFor / kDt);
    std::vector<int> blinks;  // the steps at which his eyes close
    bool open = true;
    for (int i = 1; i <= every * 3 - every / 2; ++i) {
        w.engine.Step(kDt);
        const bool blinking = w.BodyFrame() == WalkLayer::kBlink;
        EXPECT_TRUE(blinking || w.BodyFrame() == 0) << "step " << i;
        if (blinking && open) blinks.push_back(i);
        open = !blinking;
        EXPECT_EQ(w.Shown(kDown), "Sprites/Hero/Down/jungleDown");
        EXPECT_EQ(w.Shown(kTop), "Sprites/Hero/Top/jungleTop");
    }
    ASSERT_EQ(blinks.size(), 2u);
    EXPECT_NEAR(blinks[0], every, 2);
    EXPECT_NEAR(blinks[1] - blinks[0], every, 2);
    // He is in the middle of neither blink now; stand into the third and take a step.
    for (int i = 0; i < every / 2 + closed / 2 + 1; ++i) w.engine.Step(kDt);
    ASSERT_EQ(w.BodyFrame(), WalkLayer::kBlink);
    w.Walk(0.03f);
    EXPECT_EQ(w.BodyFrame(), 1);
}

// Writes the head of a PNG file: all that is read of a sprite's picture is its size.
void WritePngHead(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<char>((v >> shift) & 0xff));
    const char rest[5] = {8, 6, 0, 0, 0};
    out.write(rest, sizeof rest);
}

// A picture with no frames beside it walks as it stands; a frame drawn on another canvas would
// sit off the figure, so its standing picture shows in its place, and the log says which file.
TEST(WalkLayer, ShowsTheStandingPictureForAFrameItCannotUse) {
    Walker w;
    WritePngHead(w.dir / "Sprites/Test/odd.png", 256, 300);
    WritePngHead(w.dir / "Sprites/Test/odd_walk1.png", 128, 128);
    for (int frame = 2; frame <= 4; ++frame) WritePngHead(w.dir / ("Sprites/Test/odd_walk" + std::to_string(frame) + ".png"), 256, 300);
    WritePngHead(w.dir / "Sprites/Test/plain.png", 256, 300);
    enginetest::LogCapture log;

    auto& go = w.engine.world().CreateGameObject("Layer");
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    WalkLayer layer(&renderer);
    renderer.sprite = Art("Sprites/Test/odd");
    layer.Show(1);
    EXPECT_EQ(renderer.sprite->path(), "Sprites/Test/odd");
    EXPECT_TRUE(log.Contains("Sprites/Test/odd_walk1 is not drawn on the canvas of Sprites/Test/odd"));
    layer.Show(2);
    EXPECT_EQ(renderer.sprite->path(), "Sprites/Test/odd_walk2");

    renderer.sprite = Art("Sprites/Test/plain");
    for (int frame : {3, 0, 1}) {
        layer.Show(frame);
        EXPECT_EQ(renderer.sprite->path(), "Sprites/Test/plain") << frame;
    }
    renderer.sprite = engine::Sprite::Create("made", 10, 10);
    layer.Show(4);
    EXPECT_EQ(renderer.sprite->name(), "made");
    renderer.sprite = nullptr;
    layer.Show(2);
    EXPECT_EQ(renderer.sprite, nullptr);
}

}  // namespace

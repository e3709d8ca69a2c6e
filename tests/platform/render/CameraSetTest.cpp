// Several cameras in one frame: order by depth, viewports, culling masks, clears, and which
// camera a screen point goes through.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr int kHeroLayer = 8;

// A world of two sprites (one on the hero's layer) and, for each test, the cameras it adds.
struct CameraSet : ::testing::Test {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    RenderSystem render{engine};
    SpriteRenderer* home = nullptr;
    SpriteRenderer* hero = nullptr;

    CameraSet() {
        engine.world().CompleteLoad(scene);
        Screen::SetSize(1000, 2000);
        home = &Sprite("Home", {0, 0, 0}, 0);
        hero = &Sprite("Hero", {0, 0, 0}, kHeroLayer);
    }
    ~CameraSet() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    SpriteRenderer& Sprite(const std::string& name, Vector3 at, int layer) {
        auto& go = engine.world().CreateGameObject(name);
        go.transform().SetPosition(at);
        go.SetLayer(layer);
        auto& r = go.AddComponent<SpriteRenderer>();
        r.sprite = Sprite::Create(name, 100, 100);
        return r;
    }
    Camera& AddCamera(const std::string& name, float depth, Rect viewport, int mask,
                      CameraClearFlags clear = CameraClearFlags::SolidColor) {
        auto& go = engine.world().CreateGameObject(name);
        go.transform().SetPosition({0, 0, -10});
        auto& c = go.AddComponent<Camera>();
        c.depth = depth;
        c.rect = viewport;
        c.cullingMask = mask;
        c.clearFlags = clear;
        return c;
    }
    const DrawList& Frame() {
        engine.Step(1.0f / 60);
        return render.drawList();
    }
};

// The shop's arrangement: the world camera below, the hero's camera over the upper half.
TEST_F(CameraSet, EachCameraDrawsItsLayersInsideItsViewportInDepthOrder) {
    auto& top = AddCamera("Hero Camera", 5, {0, 0.5f, 1, 0.5f}, 1 << kHeroLayer);
    auto& world = AddCamera("World Camera", -1, {0, 0, 1, 1}, ~(1 << kHeroLayer));
    top.backgroundColor = Color{1, 0, 0, 1};
    world.backgroundColor = Color{0, 0, 1, 1};
    const DrawList& list = Frame();
    ASSERT_EQ(list.items.size(), 3u);
    // The lower camera draws first although it comes later in the scene; it covers the whole
    // screen, so its clear is the list's colour.
    EXPECT_EQ(list.clearColor, world.backgroundColor);
    EXPECT_EQ(list.items[0].sourceId, home->GetInstanceID());
    EXPECT_EQ(list.items[0].clip, (Rect{0, 0, 1000, 2000}));
    // The upper camera clears its viewport only, then draws the hero inside it.
    EXPECT_EQ(list.items[1].kind, DrawKind::Clear);
    EXPECT_EQ(list.items[1].color, top.backgroundColor);
    EXPECT_EQ(list.items[1].corners[0], (Vector2{0, 1000}));
    EXPECT_EQ(list.items[1].corners[2], (Vector2{1000, 2000}));
    EXPECT_EQ(list.items[2].sourceId, hero->GetInstanceID());
    EXPECT_TRUE(list.items[2].clipped);
    EXPECT_EQ(list.items[2].clip, (Rect{0, 1000, 1000, 1000}));
    // The hero sits at the centre of the upper camera's viewport, not of the screen.
    Vector2 centre = (list.items[2].corners[0] + list.items[2].corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 500, 1e-3f);
    EXPECT_NEAR(centre.y, 1500, 1e-3f);
}

TEST_F(CameraSet, CamerasOfEqualDepthDrawInSceneOrderAndOnlyDrawingOnesDraw) {
    auto& first = AddCamera("First", 0, {0, 0, 1, 1}, 1 << 0, CameraClearFlags::Depth);
    auto& off = AddCamera("Off", 9, {0, 0, 1, 1}, -1, CameraClearFlags::Nothing);
    auto& second = AddCamera("Second", 0, {0, 0, 1, 1}, 1 << kHeroLayer, CameraClearFlags::Nothing);
    auto& gone = AddCamera("Gone", 9, {0, 0, 1, 1}, -1);
    off.SetEnabled(false);
    gone.gameObject().SetActive(false);
    const DrawList& list = Frame();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].sourceId, home->GetInstanceID());
    EXPECT_EQ(list.items[1].sourceId, hero->GetInstanceID());
    // No camera cleared: the list keeps its black.
    EXPECT_EQ(list.clearColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(Camera::allDrawing(), (std::vector<Camera*>{&first, &second}));
}

TEST_F(CameraSet, WithoutAnyDrawingCameraNoSpriteIsDrawn) {
    AddCamera("Gone", 0, {0, 0, 1, 1}, -1).gameObject().SetActive(false);
    EXPECT_TRUE(Frame().items.empty());
}

// A point goes through the highest camera whose viewport holds it and which draws the layer.
TEST_F(CameraSet, APointGoesThroughTheHighestCameraShowingTheLayerThere) {
    auto& world = AddCamera("World", 0, {0, 0, 1, 1}, -1);
    auto& top = AddCamera("Top", 5, {0, 0.5f, 1, 0.5f}, 1 << kHeroLayer);
    struct Case {
        const char* name;
        Vector2 point;
        int layer;
        Camera* camera;
    };
    for (const Case& c : {Case{"HeroInTheUpperHalf", {500, 1500}, kHeroLayer, &top},
                          Case{"HomeInTheUpperHalf", {500, 1500}, 0, &world},
                          Case{"HeroInTheLowerHalf", {500, 500}, kHeroLayer, &world},
                          Case{"OffTheScreen", {500, 2500}, 0, nullptr}})
        EXPECT_EQ(Camera::Showing(c.point, c.layer), c.camera) << c.name;

    // The upper camera claims the hero's layer where it covers: the lower one asks for the rest.
    auto picks = Camera::AtPoint({500, 1500});
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].camera, &top);
    EXPECT_EQ(picks[0].layers, 1 << kHeroLayer);
    EXPECT_EQ(picks[1].camera, &world);
    EXPECT_EQ(picks[1].layers, ~(1 << kHeroLayer));
}

TEST_F(CameraSet, ScreenPointsMapIntoTheViewportAndBack) {
    auto& c = AddCamera("Corner", 0, {0.5f, 0.25f, 0.5f, 0.5f}, -1);
    // The viewport's own shape: 500 × 1000 pixels.
    EXPECT_FLOAT_EQ(c.aspect(), 0.5f);
    Vector3 centre = c.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 750, 1e-3f);
    EXPECT_NEAR(centre.y, 1000, 1e-3f);
    Vector3 back = c.ScreenToWorldPoint({750, 1000 + 100, 10});
    EXPECT_NEAR(back.x, 0, 1e-4f);
    EXPECT_NEAR(back.y, c.orthographicSize * 100 / 500, 1e-4f);
    // A viewport reaching past the screen is kept inside it.
    c.rect = {0.5f, 0.5f, 2, 2};
    EXPECT_EQ(c.pixelRect(), (Rect{500, 1000, 500, 1000}));
}

}  // namespace

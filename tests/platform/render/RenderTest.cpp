/*
 * Tests what ends up in the draw list and how camera, layers and sprites shape it. The fixture
 * builds an engine with a loaded scene, a portrait screen and a tagged camera; a test then adds
 * sprites, steps a frame and reads the list, whose items stand in painting order. The step has to
 * come before the read, since the list is built on the first read after a frame. Camera
 * conversions are checked directly, without a frame. The sprite file tests use a separate fixture
 * that writes small files into a temporary directory and opens an engine on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMeshInstance.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Prefab.h"

using namespace engine;

namespace {

// Members are built in the order they are declared: the scene and the render system both take the
// engine, so it must stay first. It is also destroyed last.
struct RenderFixture : ::testing::Test {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    RenderSystem render{engine};
    Camera* camera = nullptr;

    RenderFixture() {
        engine.world().CompleteLoad(scene);
        Screen::SetSize(1080, 1920);
        // Unknown layer names sort as Default, which stands at index 0 here, below Back (1) and
        // Front (2).
        SortingLayers::Set({"Default", "Back", "Front"});
        auto& cam = engine.world().CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        // Ten units in front of the z = 0 plane, so a screen point with z 10 maps back to world z
        // 0.
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
    }
    // Layers and screen size are static and outlive the fixture, so without this they would leak
    // into tests that run later in the same process.
    ~RenderFixture() override {
        SortingLayers::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    // Inside the fixture this method hides the class of the same name, but a name before :: is
    // looked up among types only, so Sprite::Create still reaches the class.
    SpriteRenderer& Sprite(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        auto& go = engine.world().CreateGameObject(name, parent);
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<SpriteRenderer>();
        r.sprite = Sprite::Create(name, 100, 100);
        return r;
    }
    // Steps a frame first, so settings changed since the last read are in the list. The ids are
    // those of the renderers, not of their game objects.
    std::vector<int> PaintOrder() {
        engine.Step(1.0f / 60);
        std::vector<int> ids;
        for (const DrawItem& item : render.drawList().items) ids.push_back(item.sourceId);
        return ids;
    }
};

// Frames that nobody draws (a headless run) build no list; the first read after a frame builds
// it once, as the scene stands then, and further reads of that frame reuse it.
TEST_F(RenderFixture, TheListIsBuiltOnceWhenAFrameIsReadAndNeverWhenNot) {
    // Counts builds and adds no items, so the item counts below are those of the sprites alone.
    struct CountingSource : IDrawSource {
        int builds = 0;
        void AppendDraws(DrawList&) override { ++builds; }
    } source;
    render.AddSource(&source);
    SpriteRenderer& first = Sprite("First", {0, 0, 0});
    // Kept by value, because the renderer is destroyed before the id is compared.
    const int firstId = first.GetInstanceID();
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(source.builds, 0);
    EXPECT_EQ(render.drawList().items.size(), 1u);
    EXPECT_EQ(render.drawList().items.size(), 1u);
    EXPECT_EQ(source.builds, 1);
    Sprite("Second", {1, 0, 0});
    // One sprite comes and one goes between the reads, so the count stays 1 and only the id shows
    // that the list was rebuilt.
    World::Destroy(&first.gameObject());
    engine.Step(1.0f / 60);
    ASSERT_EQ(render.drawList().items.size(), 1u);
    EXPECT_NE(render.drawList().items[0].sourceId, firstId);
    EXPECT_EQ(source.builds, 2);
    // The source is a local of this test while the render system lives on in the fixture, so the
    // pointer is taken out before the body ends.
    render.RemoveSource(&source);
}

TEST_F(RenderFixture, SceneWidthOfTenOnAPortraitPhoneNeedsSizeOfAboutEightPointEightNine) {
    // The size that shows exactly 10 world units across 1080 × 1920 pixels.
    camera->orthographicSize = 10.0f / 1080 * 0.5f * 1920;
    // 10 / 1080 world units a pixel times 1920 pixels is a height of 17.78, and the orthographic
    // size is half of that.
    EXPECT_NEAR(camera->orthographicSize, 8.89f, 0.005f);
    // The z of a screen point is the distance from the camera; x runs from 0 to 1080, the two
    // edges of the screen.
    Vector3 left = camera->ScreenToWorldPoint({0, 960, 10});
    Vector3 right = camera->ScreenToWorldPoint({1080, 960, 10});
    EXPECT_NEAR(right.x - left.x, 10.0f, 1e-4f);
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
}

struct ScreenPointCase {
    const char* name;
    bool orthographic;
    Vector3 world;
};

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraRoundTrip : public RenderFixture, public ::testing::WithParamInterface<ScreenPointCase> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBackIsTheSamePoint) {
    const auto& c = GetParam();
    camera->orthographic = c.orthographic;
    // An off-centre, rolled camera makes both position and rotation matter. The roll is about z,
    // so depths stay simple: world z 0 is 10 deep and z 25 is 35 deep.
    camera->transform().SetPosition({1, 2, -10});
    camera->transform().SetEulerAngles({0, 0, 30});
    Vector3 screen = camera->WorldToScreenPoint(c.world);
    Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    // The ray through that screen point passes through the world point.
    Ray ray = camera->ScreenPointToRay(screen);
    Vector3 toPoint = c.world - ray.origin;
    // Projecting onto the direction gives the distance along the ray, which holds only for a
    // direction of unit length.
    float along = Vector3::Dot(toPoint, ray.direction);
    EXPECT_NEAR((ray.GetPoint(along) - c.world).Magnitude(), 0.0f, 1e-3f);
}

// Both projections are tried at two depths, since perspective scales with depth and orthographic
// does not.
INSTANTIATE_TEST_SUITE_P(Camera, CameraRoundTrip,
                         ::testing::Values(ScreenPointCase{"Orthographic", true, {3, -4, 0}},
                                           ScreenPointCase{"OrthographicDeep", true, {-2, 1, 25}},
                                           ScreenPointCase{"Perspective", false, {3, -4, 0}},
                                           ScreenPointCase{"PerspectiveDeep", false, {-2, 1, 25}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, ScreenCentreIsTheCameraAxisAndTheTopIsOrthographicSizeAbove) {
    camera->orthographicSize = 5;
    Vector3 centre = camera->ScreenToWorldPoint({540, 960, 10});
    // Screen y grows upward: 1920 is the top edge, 960 pixels above the centre, which is 5 world
    // units at this size.
    Vector3 top = camera->ScreenToWorldPoint({540, 1920, 10});
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0, 1e-5f);
    EXPECT_NEAR(centre.z, 0, 1e-5f);
    EXPECT_NEAR(top.y, 5, 1e-5f);
}

TEST_F(RenderFixture, MainCameraIsTheEnabledCameraOnAnActiveTaggedObject) {
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again first, so that the inactive object alone explains the next null.
    camera->SetEnabled(true);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    auto& other = engine.world().CreateGameObject("Other");
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);  // untagged
}

// Which of two sprites is painted first, by their sorting settings.
struct SortCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aFirst;
};

// Takes only the parameter interface, as CameraRoundTrip does.
class SpriteSorting : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SpriteSorting, PaintsByLayerThenOrderThenDistance) {
    const auto& c = GetParam();
    auto& a = Sprite("A", {0, 0, c.zA});
    auto& b = Sprite("B", {0, 0, c.zB});
    // Set after the sprites exist but before the frame is stepped, so the list is sorted by these
    // values.
    a.sortingLayerName = c.layerA;
    a.sortingOrder = c.orderA;
    b.sortingLayerName = c.layerB;
    b.sortingOrder = c.orderB;
    auto order = PaintOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], c.aFirst ? a.GetInstanceID() : b.GetInstanceID());
}

// The camera looks along +z from -10, so z 5 is 15 away and is painted before z 1, which is 11
// away. In LayerBeatsOrder, Back (index 1) goes before Front (index 2) although its order 9 is
// above -5. The unknown layer takes Default's index 0 and so goes before Back.
INSTANTIATE_TEST_SUITE_P(Render, SpriteSorting,
                         ::testing::Values(SortCase{"LayerBeatsOrder", "Front", -5, 0, "Back", 9, 0, false},
                                           SortCase{"OrderInSameLayer", "Default", 2, 0, "Default", 1, 0, false},
                                           SortCase{"FartherFirstOnTies", "Default", 0, 5, "Default", 0, 1, true},
                                           SortCase{"NearerLastOnTies", "Default", 0, 1, "Default", 0, 5, false},
                                           SortCase{"UnknownLayerSortsAsDefault", "Nowhere", 0, 0, "Back", 0, 0, true},
                                           SortCase{"OrderBeatsDistance", "Back", 1, 0, "Back", 0, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, SortingGroupKeepsItsChildrenTogetherAsOneUnit) {
    // The group sits at order 5: an outside sprite at order 3 goes below both children even
    // though one child has order -10, and one at 7 goes above both though a child has 100.
    auto& groupObject = engine.world().CreateGameObject("Group");
    groupObject.AddComponent<SortingGroup>().sortingOrder = 5;
    // All four sprites lie at the same point, so distance cannot decide and only the orders count.
    auto& low = Sprite("Low", {}, &groupObject);
    low.sortingOrder = -10;
    auto& high = Sprite("High", {}, &groupObject);
    high.sortingOrder = 100;
    auto& below = Sprite("Below", {});
    below.sortingOrder = 3;
    auto& above = Sprite("Above", {});
    above.sortingOrder = 7;
    auto order = PaintOrder();
    // Inside the group the children's own orders still apply: -10 before 100.
    std::vector<int> want{below.GetInstanceID(), low.GetInstanceID(), high.GetInstanceID(), above.GetInstanceID()};
    EXPECT_EQ(order, want);
}

TEST_F(RenderFixture, SpriteQuadFollowsPivotScaleAndFlip) {
    camera->orthographicSize = 9.6f;  // 100 pixels a world unit on 1080 × 1920
    auto& r = Sprite("Hero", {1, 0, 0});
    // 200 × 100 pixels at 100 a unit is 2 × 1 units, and the scale below makes it 4 × 1. The pivot
    // is the bottom-left corner.
    r.sprite = Sprite::Create("Hero", 200, 100, {.pixelsPerUnit = 100, .pivot = {0, 0}});
    r.transform().SetLocalScale({2, 1, 1});
    r.flipX = true;
    engine.Step(1.0f / 60);
    ASSERT_EQ(render.drawList().items.size(), 1u);
    const DrawItem& item = render.drawList().items[0];
    // The texture's bottom-left corner stays on the pivot; flipped, its right edge lies 4 units left.
    EXPECT_NEAR(item.corners[0].x, 540 + 100, 1e-2f);
    EXPECT_NEAR(item.corners[0].y, 960, 1e-2f);
    // The pivot at world x 1 is screen x 640; 4 units of 100 pixels to the left is 240.
    EXPECT_NEAR(item.corners[1].x, 540 + 100 - 400, 1e-2f);
    EXPECT_NEAR(item.corners[2].y, 960 + 100, 1e-2f);
    EXPECT_EQ(render.drawList().screenWidth, 1080);
}

TEST_F(RenderFixture, SpriteMeshInstanceDrawsItsMeshTinted) {
    auto& go = engine.world().CreateGameObject("Mesh");
    auto& mesh = go.AddComponent<SpriteMeshInstance>();
    mesh.spriteMesh = Sprite::Create("Body", 10, 10);
    mesh.color = {1, 0, 0, 0.5f};
    engine.Step(1.0f / 60);
    ASSERT_EQ(render.drawList().items.size(), 1u);
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(render.drawList().items[0].color, (Color{1, 0, 0, 0.5f}));
    go.SetActive(false);
    // Without another frame the list already built would be handed out again, mesh included.
    engine.Step(1.0f / 60);
    EXPECT_TRUE(render.drawList().items.empty());
}

class SpriteFiles : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's files.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("sprites-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(root / "Sprites"); }
    void TearDown() override { std::filesystem::remove_all(root); }
    // Writes no pixel data, so these tests rely on loading a sprite from its header alone.
    void WritePng(const std::string& name, std::uint32_t w, std::uint32_t h) {
        std::ofstream out(root / "Sprites" / (name + ".png"), std::ios::binary);
        // The chunk length 13 is the 4 bytes of width, 4 of height and 5 more written below.
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        // PNG stores numbers with the high byte first: 256 goes out as 0, 0, 1, 0.
        for (std::uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<char>((v >> shift) & 0xff));
        // The length is given because the text holds zero bytes, where a plain string write would
        // stop.
        out.write("\x08\x06\x00\x00\x00", 5);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it. Unlike WritePng, the name is relative to the root and carries its
    // extension.
    void WriteText(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
};

TEST_F(SpriteFiles, LoadsSizeFromThePngHeaderAndSettingsFromTheSidecar) {
    WritePng("hero", 256, 128);
    WriteText("Sprites/hero.sprite.json", R"({"pixelsPerUnit": 64, "pivot": [0.5, 0]})");
    WritePng("plain", 50, 40);
    Engine engine({root});
    auto hero = Sprite::Load("Sprites/hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->textureWidth(), 256);
    EXPECT_EQ(hero->textureHeight(), 128);
    // 256 pixels at the sidecar's 64 a unit.
    EXPECT_FLOAT_EQ(hero->size().x, 4.0f);
    EXPECT_EQ(hero->pivot(), (Vector2{0.5f, 0}));
    EXPECT_EQ(Sprite::Load("Sprites/hero"), hero);  // shared while held
    auto plain = Sprite::Load("Sprites/plain");
    ASSERT_TRUE(plain);
    // With no sidecar, a sprite gets 100 pixels a unit and a centred pivot.
    EXPECT_FLOAT_EQ(plain->pixelsPerUnit(), 100);
    EXPECT_EQ(plain->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(Sprite::Load("Sprites/missing"), nullptr);
}

TEST_F(SpriteFiles, SceneFilesNameSpritesByPathAndRejectBrokenOnes) {
    WritePng("tree", 100, 300);
    // Long enough to reach past the 24 bytes that hold a PNG's signature and sizes, so it is not
    // refused merely for being short.
    WriteText("Sprites/fake.png", "not an image at all, really");
    Engine engine({root});
    // The loader finds component types by name in this registry, so they are registered before any
    // text is built.
    RegisterRenderTypes(engine.registry());
    PrefabLoader loader(engine.registry(), &engine.resources());
    auto roots = loader.BuildText(
        R"({"objects": [{"id": 1, "name": "Tree", "components": [{"type": "SpriteRenderer",
           "fields": {"sprite": "Sprites/tree", "sortingLayerName": "Default", "sortingOrder": 4, "flipX": true}}]}]})",
        "tree.json");
    auto* r = roots.at(0)->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite->textureHeight(), 300);
    EXPECT_EQ(r->sortingOrder, 4);
    EXPECT_TRUE(r->flipX);
    // One file is no picture and the other does not exist. Sprite::Load answers null for a missing
    // path, but a scene naming one must fail to load.
    for (const char* bad : {"Sprites/fake", "Sprites/none"}) {
        std::string doc = std::string(R"({"objects": [{"id": 1, "name": "X", "components": [{"type": "SpriteRenderer", "fields": {"sprite": ")") +
                          bad + R"("}}]}]})";
        EXPECT_THROW(loader.BuildText(doc, "bad.json"), ContentError) << bad;
    }
}

TEST(SortingLayerList, MustKeepDefault) {
    EXPECT_THROW(SortingLayers::Set({"Back", "Front"}), std::invalid_argument);
    // Default stands in the middle, so an unknown name giving 1 shows that it follows Default's
    // place and not a fixed 0.
    SortingLayers::Set({"Back", "Default", "Front"});
    EXPECT_EQ(SortingLayers::IndexOf("Front"), 2);
    EXPECT_EQ(SortingLayers::IndexOf("Elsewhere"), 1);
    SortingLayers::Reset();
}

}  // namespace

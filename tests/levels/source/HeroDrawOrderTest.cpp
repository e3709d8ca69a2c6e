// The order band of the short source, as the built level draws: the hero is one figure at order
// 10 among the scene's props (below it behind him, above it in front, at it the list order
// decides), and what he holds sorts among his own layers, in every frame of his walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "GameHost.h"
#include "SmallSource.h"
#include "levels/source/LevelFileWriter.h"
#include "levels/source/LevelSourceReader.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"

using nlohmann::json;

namespace {

const std::filesystem::path kShipped = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content";

json Prop(const std::string& name, int order, const char* on = nullptr) {
    json prop = {{"name", name}, {"sprite", "Sprites/Options/rock"}, {"at", {0.5, 0}}, {"scale", 0.3}, {"order", order}};
    if (on) prop["on"] = on;
    return prop;
}

TEST(HeroDrawOrder, PropsSortAroundTheHeroAsOneFigureAndHeldOnesAmongHisLayers) {
    json source = SmallSource();
    json props = json::array({Prop("Tree", 9), Prop("BeforeAtTen", 10), json{{"name", "Hero"}}, Prop("AfterAtTen", 10),
                              Prop("Table", 11), Prop("Balloon", 9, "Hero"), Prop("Coat", 12, "Hero"),
                              Prop("Guitar", 15, "Hero")});
    for (auto& p : source["props"]) props.push_back(p);
    source["props"] = props;
    const std::string level =
        levelsource::LevelFileWriter::Write(levelsource::LevelSourceReader::Read(source.dump()));

    engine::Engine engine{{kShipped}};
    crossroads::RegisterAllTypes(engine.registry());
    engine::Scene& scene = engine.world().CreateScene("Test");
    engine.world().CompleteLoad(scene);
    auto roots = engine::PrefabLoader(engine.registry(), &engine.resources()).BuildText(level, "Small.json");
    ASSERT_EQ(roots.size(), 1u);
    engine::GameObject& root = engine.world().Attach(std::move(roots[0]), scene);
    // The level's behaviour finds none of the game's services here (and logs so); its drawing is
    // all this test reads.
    engine.Step(1.0f / 60);

    engine::GameObject* hero = root.FindChild("Hero");
    ASSERT_NE(hero, nullptr);
    engine::GameObject* body = hero->FindChild("Body");
    ASSERT_NE(body, nullptr);
    // Dressed by hand: the costume system is not part of this scene.
    const std::map<std::string, std::string> dress = {{"Body", "Sprites/Hero/body"}, {"Down", "Sprites/Hero/Down/jeans"},
                                                      {"Top", "Sprites/Hero/Top/hoodie"}, {"Hair", "Sprites/Hero/Hair/hairLong"},
                                                      {"Hat", "Sprites/Hero/Hat/beanie"}};
    std::map<int, std::string> names;
    for (auto* renderer : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        names[renderer->GetInstanceID()] = renderer->gameObject().name();
        if (auto it = dress.find(renderer->gameObject().name()); it != dress.end() && &renderer->gameObject() != &root)
            renderer->sprite = engine::Sprite::Load(it->second);
    }
    auto cameras = engine::Camera::allDrawing();
    ASSERT_FALSE(cameras.empty());

    const std::vector<std::string> expected = {"Tree", "BeforeAtTen", "Balloon", "Body", "Down", "Top", "Coat",
                                               "Hair", "Hat",  "Guitar",      "AfterAtTen", "Table"};
    bool walked = false;
    for (int frame = 0; frame < 40; ++frame) {
        hero->transform().Translate({0.03f, 0, 0});
        engine.Step(1.0f / 60);
        walked = walked || body->GetComponent<engine::SpriteRenderer>()->sprite->name().find("_walk") != std::string::npos;
        engine::DrawList list;
        engine::AppendSpriteDraws(engine.world(), *cameras[0], list);
        std::vector<std::string> painted;
        for (const auto& item : list.items) {
            auto it = names.find(item.sourceId);
            if (it != names.end() && std::find(expected.begin(), expected.end(), it->second) != expected.end())
                painted.push_back(it->second);
        }
        ASSERT_EQ(painted, expected) << "frame " << frame;
    }
    EXPECT_TRUE(walked);
}

}  // namespace

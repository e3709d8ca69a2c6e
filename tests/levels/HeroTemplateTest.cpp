// The shipped hero template: every level's hero is made from it, and it draws the worn body
// slots, each on its own layer over the bare body, from the costume system.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../meta/costumes/CostumeScene.h"
#include "GameHost.h"
#include "levels/check/LevelChecker.h"
#include "gameplay/presentation/HeroWalkAnimator.h"
#include "meta/costumes/CostumizationNodeSpriteRender.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Prefab.h"

namespace {

using Slot = CostumizationSlotTypeEnum;

const std::filesystem::path kShippedContent = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content";

// The layers below the hero's Body: the node of each body slot and the renderer it drives.
std::map<Slot, engine::SpriteRenderer*> Layers(const engine::GameObject& hero) {
    std::map<Slot, engine::SpriteRenderer*> out;
    engine::GameObject* body = hero.FindChild("Body");
    if (!body) return out;
    for (auto* node : body->GetComponentsInChildren<CostumizationNodeSpriteRender>(true))
        if (node->spriteRenderer.size() == 1) out[node->slot] = node->spriteRenderer[0].get();
    return out;
}

TEST(HeroTemplate, DrawsEachWornBodySlotOnItsOwnLayerOverTheBareBody) {
    costumetest::CostumeScene s;
    s.Write({"jungleHat", 1, {"Costumes/jungleTop", "Costumes/jungleDown"}, true, false, 0, {"Sprites/Common/star"}});
    s.Write({"jungleTop", 2, {}, true, false, 0, {"Sprites/Common/coin"}});
    s.Write({"jungleDown", 3, {}, true, false, 0, {"Sprites/Common/star_empty"}});
    s.Write({"hair9", 0, {}, true, false, 0, {"Sprites/Options/balloon"}});
    s.Write({"cap", 1, {}, false, false, 0, {"Sprites/Options/apple"}});
    engine::GameObject* hero = nullptr;
    s.Start([&](engine::Scene&) {
        crossroads::RegisterAllTypes(s.engine->registry());
        engine::GameObject* shipped = s.engine->resources().Load("Templates/Hero");
        ASSERT_NE(shipped, nullptr);
        EXPECT_EQ(shipped->tag(), "Hero");
        // The drawing alone: the root's walking parts want the level's controllers.
        auto& figure = engine::World::Current().CreateGameObject("Figure");
        ASSERT_NE(shipped->FindChild("Body"), nullptr);
        engine::Instantiate(*shipped->FindChild("Body"), &figure).SetName("Body");
        hero = &figure;
    });
    ASSERT_NE(hero, nullptr);
    engine::GameObject* body = hero->FindChild("Body");
    ASSERT_NE(body, nullptr);
    auto* bare = body->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(bare, nullptr);

    auto layers = Layers(*hero);
    const std::vector<std::pair<Slot, std::string>> drawn = {{Slot::DOWN_CLOTHES, "Sprites/Common/star_empty"},
                                                             {Slot::TOP_CLOTHES, "Sprites/Common/coin"},
                                                             {Slot::HAIR, "Sprites/Options/balloon"},
                                                             {Slot::HAT, "Sprites/Common/star"}};
    ASSERT_EQ(layers.size(), drawn.size());
    // From the bare body up: trousers, top, hair, hat, each at the body's origin and facing as it does.
    int below = bare->sortingOrder;
    for (auto& [slot, sprite] : drawn) {
        engine::SpriteRenderer* layer = layers[slot];
        ASSERT_NE(layer, nullptr) << static_cast<int>(slot);
        ASSERT_TRUE(layer->sprite) << static_cast<int>(slot);
        EXPECT_EQ(layer->sprite->path(), sprite);
        EXPECT_GT(layer->sortingOrder, below) << static_cast<int>(slot);
        below = layer->sortingOrder;
        EXPECT_EQ(layer->flipX, bare->flipX);
        EXPECT_EQ(layer->transform().position(), bare->transform().position());
    }

    s.system->Equip(Slot::HAT, "cap");
    EXPECT_EQ(layers[Slot::HAT]->sprite->path(), "Sprites/Options/apple");
}

// Every layer of the drawing walks, the body's node is the figure that bobs, and the whole hero
// sorts as one figure at the order the level sources' band is written against.
TEST(HeroTemplate, WalksEveryLayerAndSortsAsOneFigureAtOrderTen) {
    engine::Engine engine{{kShippedContent}};
    crossroads::RegisterAllTypes(engine.registry());
    engine::GameObject* hero = engine.resources().Load("Templates/Hero");
    ASSERT_NE(hero, nullptr);
    auto* group = hero->GetComponent<engine::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingOrder, 10);
    auto* animator = hero->GetComponent<HeroWalkAnimator>();
    ASSERT_NE(animator, nullptr);
    engine::GameObject* body = hero->FindChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(animator->figure.get(), &body->transform());
    std::set<const engine::SpriteRenderer*> drawn, walked;
    for (auto* r : body->GetComponentsInChildren<engine::SpriteRenderer>(true)) drawn.insert(r);
    for (auto& r : animator->layers) walked.insert(r.get());
    EXPECT_EQ(drawn.size(), 5u);
    EXPECT_EQ(walked, drawn);
}

class ShippedLevel : public ::testing::TestWithParam<std::filesystem::path> {};

// A level that builds its hero by hand instead would not be dressed: its hero has no layers.
TEST_P(ShippedLevel, ItsHeroIsTheTemplatesDressedHero) {
    engine::Engine engine{{kShippedContent}};
    crossroads::RegisterAllTypes(engine.registry());
    auto roots = engine::PrefabLoader(engine.registry(), &engine.resources())
                     .BuildText(testsupport::ReadFile(GetParam()), GetParam().filename().string());
    ASSERT_EQ(roots.size(), 1u);
    std::vector<engine::GameObject*> heroes;
    std::vector<engine::GameObject*> work{roots[0].get()};
    while (!work.empty()) {
        auto* at = work.back();
        work.pop_back();
        if (at->CompareTag("Hero")) heroes.push_back(at);
        for (auto& c : at->children()) work.push_back(c.get());
    }
    ASSERT_EQ(heroes.size(), 1u);
    auto layers = Layers(*heroes[0]);
    for (Slot slot : {Slot::HAIR, Slot::HAT, Slot::TOP_CLOTHES, Slot::DOWN_CLOTHES})
        EXPECT_TRUE(layers.count(slot)) << static_cast<int>(slot);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(levelcheck::BuiltInLevels(kShippedContent)),
                         [](const auto& info) { return info.param.stem().string(); });

}  // namespace

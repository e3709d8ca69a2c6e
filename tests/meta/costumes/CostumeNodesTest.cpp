// The nodes that draw the worn costumes, and the child switcher.
#include <gtest/gtest.h>

#include "CostumeScene.h"
#include "meta/costumes/CostumizationNode.h"
#include "meta/costumes/CostumizationNodeSpriteRender.h"
#include "meta/costumes/CustomChanger.h"

namespace {

using costumetest::CostumeScene;
using Slot = CostumizationSlotTypeEnum;

// Makes a named object in the scene and hands its ownership to the world, so callers keep plain
// references and pointers to what they build. With a null parent the object stays at the top
// level. It goes through the current world, so an engine must already exist, as it does inside the
// callback of Start.
engine::GameObject& Attach(engine::Scene& scene, const std::string& name, engine::GameObject* parent = nullptr) {
    auto& go = engine::World::Current().Attach(engine::GameObject::Create(name), scene);
    if (parent) go.SetParent(parent);
    return go;
}

// Both kinds of node draw the worn element's parts, in order, and redraw after an equip.
TEST(CostumizationNode, DrawsTheWornPartsAndRedrawsOnEquip) {
    CostumeScene s;
    s.WriteJungle();
    // Same slot as jungleHat but two sprites instead of one, so equipping it changes both the
    // picture and the number of parts.
    s.Write({"cap", 1, {}, false, false, 0, {"Sprites/Common/star", "Sprites/Common/coin"}});
    CostumizationNodeSpriteRender* plain = nullptr;
    CostumizationNode* skinned = nullptr;
    engine::SpriteRenderer* parts[2];
    engine::SpriteMeshInstance* mesh = nullptr;
    // Runs before the first frame, so slots and renderers are set by the time the nodes start.
    s.Start([&](engine::Scene& scene) {
        auto& node = Attach(scene, "Hat");
        plain = &node.AddComponent<CostumizationNodeSpriteRender>();
        plain->slot = Slot::HAT;
        for (auto*& p : parts) p = &Attach(scene, "Part", &node).AddComponent<engine::SpriteRenderer>();
        plain->spriteRenderer = {parts[0]};
        auto& top = Attach(scene, "Top");
        skinned = &top.AddComponent<CostumizationNode>();
        // Nothing equips the top by name: the first start wears jungleHat, whose link brings
        // jungleTop into this slot.
        skinned->slot = Slot::TOP_CLOTHES;
        mesh = &top.AddComponent<engine::SpriteMeshInstance>();
        skinned->spriteMeshInstances = {mesh};
    });
    ASSERT_TRUE(parts[0]->sprite);
    EXPECT_EQ(parts[0]->sprite->path(), "Sprites/Common/hero");
    ASSERT_TRUE(mesh->spriteMesh);
    EXPECT_EQ(mesh->spriteMesh->path(), "Sprites/Common/hero");

    // The second renderer joins only now, because jungleHat has a single sprite to give. No frame
    // is stepped after Equip, so the redraw has to happen within that call.
    plain->spriteRenderer = {parts[0], parts[1]};
    s.system->Equip(Slot::HAT, "cap");
    EXPECT_EQ(parts[0]->sprite->path(), "Sprites/Common/star");
    EXPECT_EQ(parts[1]->sprite->path(), "Sprites/Common/coin");
}

// A node with more renderers than the element has parts draws what there is and reports it.
TEST(CostumizationNode, MorePartsThanTheElementHasAreReported) {
    CostumeScene s;
    s.WriteJungle();
    engine::SpriteRenderer* parts[2];
    // Must exist before Start, since the report is logged while the scene starts.
    enginetest::LogCapture log;
    s.Start([&](engine::Scene& scene) {
        auto& node = Attach(scene, "Hat");
        auto& c = node.AddComponent<CostumizationNodeSpriteRender>();
        c.slot = Slot::HAT;
        for (auto*& p : parts) p = &Attach(scene, "Part", &node).AddComponent<engine::SpriteRenderer>();
        c.spriteRenderer = {parts[0], parts[1]};
    });
    EXPECT_TRUE(parts[0]->sprite);
    EXPECT_FALSE(parts[1]->sprite);
    // Parts count from 0: the second renderer asks for part 1, while jungleHat has only part 0.
    EXPECT_TRUE(log.Contains("draws part 1 but \"jungleHat\" has 1 parts"));
}

// ChangeCostum(2) over children A, B, C shows only C; the designer's index applies at start.
TEST(CustomChanger, ShowsOnlyTheChildAtTheIndex) {
    CostumeScene s;
    s.WriteJungle();
    CustomChanger* changer = nullptr;
    std::vector<engine::GameObject*> kids;
    s.Start([&](engine::Scene& scene) {
        auto& root = Attach(scene, "Changer");
        changer = &root.AddComponent<CustomChanger>();
        // Set before the children exist, so it can only take effect once the scene runs; index 1
        // is B.
        changer->customIndex = 1;
        for (auto* n : {"A", "B", "C"}) kids.push_back(&Attach(scene, n, &root));
    });
    EXPECT_EQ(std::vector<bool>({kids[0]->activeSelf(), kids[1]->activeSelf(), kids[2]->activeSelf()}),
              (std::vector<bool>{false, true, false}));
    changer->ChangeCostum(2);
    EXPECT_EQ(std::vector<bool>({kids[0]->activeSelf(), kids[1]->activeSelf(), kids[2]->activeSelf()}),
              (std::vector<bool>{false, false, true}));
    // One past the last index, 2: the child shown before is still hidden.
    changer->ChangeCostum(3);
    EXPECT_FALSE(kids[2]->activeSelf());
}

}  // namespace

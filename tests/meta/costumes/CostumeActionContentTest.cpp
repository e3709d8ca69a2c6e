// A level's costume action as a level file names it: the element is a record reference, and
// playing the action equips it through the scene's real costume system, links included.
#include <gtest/gtest.h>

#include "CostumeScene.h"
#include "gameplay/actions/ActionEquipCostumizationElement.h"
#include "meta/costumes/CostumeFile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Prefab.h"

namespace {

using costumetest::CostumeScene;
using Slot = CostumizationSlotTypeEnum;

TEST(CostumeActionContent, EquipsTheNamedRecordThroughTheCostumeSystem) {
    CostumeScene s;
    s.WriteJungle();
    // The third field links the hat to pirateTop. The test plays only the hat, so the top can be
    // worn at the end only through this link.
    s.Write({"pirateHat", 1, {"Costumes/pirateTop"}});
    s.Write({"pirateTop", 2});
    ActionEquipCostumizationElement* action = nullptr;
    s.Start([&](engine::Scene& scene) {
        auto& registry = engine::Engine::Current().registry();
        // Must come before BuildText, because the JSON names the component by this string.
        registry.Register<ActionEquipCostumizationElement>("ActionEquipCostumizationElement");
        engine::PrefabLoader loader(registry, &engine::Engine::Current().resources());
        auto roots = loader.BuildText(R"({"objects": [{"id": 1, "name": "Give", "parent": null, "components": [
            {"type": "ActionEquipCostumizationElement", "id": 2,
             "fields": {"equipedElement": {"asset": "Costumes/pirateHat"}}}]}]})",
                                      "Give.json");
        // The pointer is taken before the next line moves the root into the world; after that move
        // roots.front() no longer holds the object.
        action = roots.front()->GetComponent<ActionEquipCostumizationElement>();
        engine::World::Current().Attach(std::move(roots.front()), scene);
    });
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->equipedElement);
    EXPECT_EQ(action->equipedElement->elementId, "pirateHat");
    action->Play();
    EXPECT_TRUE(s.system->IsEquip(Slot::HAT, "pirateHat"));
    EXPECT_TRUE(s.system->IsEquip(Slot::TOP_CLOTHES, "pirateTop"));
    // The key is the element id with buyStatus added directly, without a separator. Playing the
    // action must leave the hat recorded there as 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("pirateHatbuyStatus"), 1);
    auto stored = CostumeFile::Read(s.File());
    // The saved list is checked by position: the hat at 0, its linked top at 1.
    EXPECT_EQ(stored.records[0]->id, "pirateHat");
    EXPECT_EQ(stored.records[1]->id, "pirateTop");
}

}  // namespace

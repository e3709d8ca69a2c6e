// The checker's limit from the game scene: a panel action's options fit the choice panel's
// cells; without a game scene there is no limit to hold them to.
#include <gtest/gtest.h>

#include <fstream>

#include "../../support/TempDir.h"
#include "gameplay/actions/RegisterActionTypes.h"
#include "gameplay/check/ChoosePanelRules.h"
#include "gameplay/choose/RegisterChooseTypes.h"
#include "gameplay/steps/RegisterStepTypes.h"
#include "gameplay/triggers/RegisterTriggerTypes.h"
#include "platform/scene/Engine.h"

namespace {

// A game scene whose panel has three cells.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "ChoosePanelView", "components": [{"type": "ChoosePanelView", "id": 2, "fields": {"visual": {"ref": 3},
     "choosPanelCells": [{"ref": 11}, {"ref": 21}, {"ref": 31}]}}]},
  {"id": 3, "name": "Visual", "parent": 1, "active": false},
  {"id": 10, "name": "Cell1", "parent": 3, "components": [{"type": "ChoosPanelCell", "id": 11}]},
  {"id": 20, "name": "Cell2", "parent": 3, "components": [{"type": "ChoosPanelCell", "id": 21}]},
  {"id": 30, "name": "Cell3", "parent": 3, "components": [{"type": "ChoosPanelCell", "id": 31}]}
]})";

std::string LevelWithOptions(int n) {
    std::string options;
    for (int i = 0; i < n; ++i) options += std::string(i ? ", " : "") + R"({"winChooseAnimData": {"winChoose": )" + (i == 0 ? "true" : "false") + "}}";
    return R"({"objects": [
  {"id": 1, "name": "Level1"},
  {"id": 2, "name": "Hero", "tag": "Hero", "parent": 1},
  {"id": 20, "name": "Panel", "parent": 1, "components": [{"type": "ActionShowChoosePanel", "id": 21, "fields": {"chooseDatas": [)" +
           options + R"(]}}]}
]})";
}

struct CellCase {
    const char* name;
    int options;
    bool withScene;
    std::vector<std::string> lines;
};

class OptionsFitTheCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(OptionsFitTheCells, AgainstTheGameScenesPanel) {
    const CellCase& c = GetParam();
    testsupport::TempDir dir;
    engine::Engine engine{{}};
    RegisterActionTypes(engine.registry());
    RegisterTriggerTypes(engine.registry());
    RegisterStepTypes(engine.registry());
    RegisterChooseTypes(engine.registry());
    levelcheck::LevelChecker checker{engine.registry(), &engine.resources()};
    AddChoosePanelRules(checker);
    if (c.withScene) {
        auto file = dir.path() / "Game.json";
        std::ofstream(file) << kScene;
        ASSERT_TRUE(checker.SetGameScene(file).empty());
    }
    std::vector<std::string> lines;
    for (auto& p : checker.CheckText(LevelWithOptions(c.options), "L.json")) lines.push_back(p.Line());
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, OptionsFitTheCells,
    ::testing::Values(CellCase{"AsManyAsCells", 3, true, {}},
                      CellCase{"FewerThanCells", 2, true, {}},
                      CellCase{"OneTooMany", 4, true,
                               {"L.json: object \"Panel\" (id 20), component ActionShowChoosePanel (id 21), field chooseDatas: 4 "
                                "options, but the game scene's choice panel has 3 cells"}},
                      CellCase{"NoGameScene", 9, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

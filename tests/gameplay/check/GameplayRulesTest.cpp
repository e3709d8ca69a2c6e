// The checker's gameplay rules: a sound two-option level passes; each broken variant yields its
// one line.
#include <gtest/gtest.h>

#include "gameplay/actions/RegisterActionTypes.h"
#include "gameplay/check/GameplayRules.h"
#include "gameplay/steps/RegisterStepTypes.h"
#include "gameplay/triggers/RegisterTriggerTypes.h"
#include "platform/scene/Engine.h"

namespace {

struct Checker {
    engine::Engine engine{{}};
    levelcheck::LevelChecker checker{engine.registry(), &engine.resources()};
    Checker() {
        RegisterActionTypes(engine.registry());
        RegisterTriggerTypes(engine.registry());
        RegisterStepTypes(engine.registry());
        AddGameplayRules(checker);
    }
    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        for (auto& p : checker.CheckText(text, "L.json")) lines.push_back(p.Line());
        return lines;
    }
};

// A point, a panel of a right and a wrong option, a trigger for each; the right one wins after
// a relay, the wrong one loses. Pieces are replaced by the broken cases.
struct Level {
    std::string point = R"({"id": 10, "name": "Point", "parent": 1, "components": [{"type": "HeroReachControllPointTrigger", "id": 11}]},)";
    std::string wrongTrigger = R"({"type": "ChooseTrigger", "id": 31, "fields": {"actionShowChoosePanel": {"ref": 21}, "targetNumberOfChoose": 2, "listiners": [{"listiner": {"ref": 51}, "actionType": 0}]}})";
    std::string relay = R"({"type": "ControllPointCompletedAction", "id": 41, "fields": {"duration": 1, "OnStopListiners": [{"listiner": {"ref": 42}, "actionType": 3}]}})";
    std::string Text() const {
        return R"({"objects": [
  {"id": 1, "name": "Level1"},
  {"id": 2, "name": "Hero", "tag": "Hero", "parent": 1},
  )" + point + R"(
  {"id": 20, "name": "Panel", "parent": 1, "components": [{"type": "ActionShowChoosePanel", "id": 21, "fields": {"chooseDatas": [
     {"winChooseAnimData": {"winChoose": true}}, {"winChooseAnimData": {"winChoose": false}}]}}]},
  {"id": 30, "name": "Choices", "parent": 1, "components": [
     {"type": "ChooseTrigger", "id": 32, "fields": {"actionShowChoosePanel": {"ref": 21}, "targetNumberOfChoose": 1, "listiners": [{"listiner": {"ref": 41}, "actionType": 0}]}},
     )" + wrongTrigger + R"(]},
  {"id": 40, "name": "Right", "parent": 1, "components": [)" + relay + R"(, {"type": "ActionWinWithDelay", "id": 42}]},
  {"id": 50, "name": "Wrong", "parent": 1, "components": [{"type": "ActionLooseWithDelay", "id": 51, "fields": {"duration": 2}}]}
]})";
    }
};

TEST(GameplayRules, ASoundLevelPasses) {
    Checker c;
    EXPECT_EQ(c.Lines(Level{}.Text()), std::vector<std::string>{});
}

struct BrokenCase {
    const char* name;
    void (*breakIt)(Level&);
    const char* expected;  // a part of one of the lines
    std::size_t lines = 1;
};

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, ReportsItsProblem) {
    Checker c;
    Level level;
    GetParam().breakIt(level);
    auto lines = c.Lines(level.Text());
    ASSERT_EQ(lines.size(), GetParam().lines) << (lines.empty() ? "" : lines[0] + " / " + lines.back());
    bool found = false;
    for (auto& l : lines) found = found || l.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenLevel,
    ::testing::Values(
        BrokenCase{"NoPoint", [](Level& l) { l.point.clear(); }, "0 control points but 1 choice panels"},
        BrokenCase{"TwoTriggersForOneOption",
                   [](Level& l) {
                       l.wrongTrigger = R"({"type": "ChooseTrigger", "id": 31, "fields": {"actionShowChoosePanel": {"ref": 21}, "targetNumberOfChoose": 1, "listiners": [{"listiner": {"ref": 51}, "actionType": 0}]}})";
                   },
                   "option 2 has 0 choice triggers", 3},
        BrokenCase{"WrongOptionNeverLoses",
                   [](Level& l) {
                       l.wrongTrigger = R"({"type": "ChooseTrigger", "id": 31, "fields": {"actionShowChoosePanel": {"ref": 21}, "targetNumberOfChoose": 2, "listiners": []}})";
                   },
                   "option 2 is wrong but its chain reaches no loss action"},
        BrokenCase{"NoWin",
                   [](Level& l) {
                       l.relay = R"({"type": "ControllPointCompletedAction", "id": 41, "fields": {"duration": 1, "loop": true, "OnStopListiners": [{"listiner": {"ref": 42}, "actionType": 3}]}})";
                   },
                   "no right option's chain reaches a win action"},
        BrokenCase{"SelfPlayingRelay",
                   [](Level& l) {
                       l.relay = R"({"type": "ControllPointCompletedAction", "id": 41, "fields": {"OnPlayListiners": [{"listiner": {"ref": 41}, "actionType": 0}], "OnStopListiners": [{"listiner": {"ref": 42}, "actionType": 3}]}})";
                   },
                   "its PLAY leads back to itself through listener lists without a timer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

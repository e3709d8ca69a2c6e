// The level map's buttons, episodes and presses over real level loads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LevelMapScene.h"
#include "levels/StarViewUI.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/PointerEvents.h"

namespace {

using levelmaptest::EpisodeDef;
using levelmaptest::MapScene;

// What one button shows: "L" locked (disabled), "U" won or new (enabled), "C" the loaded level
// (enabled and pulsing); then the number of earned stars shown.
std::string Look(LevelMapItem& item) {
    bool lock = item.lockStateVisual->activeSelf(), unlock = item.unlockStateVisual->activeSelf(),
         current = item.currentLevelStateVisual->activeSelf();
    if (lock + unlock + current != 1) return "?";
    bool enabled = item.chooseLevelBtn->interactable;
    bool pulsing = item.scalePulsationDotTween->enabled();
    std::string look = lock ? "L" : unlock ? "U" : "C";
    if (enabled != !lock && !current) look += "!enabled";
    if (current && !(enabled && pulsing)) look += "!current";
    if (!current && pulsing) look += "!pulsing";
    auto* stars = item.gameObject().GetComponentInChildren<StarViewUI>(true);
    int shown = stars->star1Obj->activeSelf() + stars->star2Obj->activeSelf() + stars->star3Obj->activeSelf();
    return look + std::to_string(shown);
}

std::vector<std::string> Looks(LevelsField& field) {
    std::vector<std::string> out;
    for (auto& item : field.levelMapItems) out.push_back(Look(*item));
    return out;
}

struct StateCase {
    const char* name;
    int maxLevel;
    int maxCompletedLevel;
    int currentLevel;
    EpisodeDef episode;  // {0, 0, 0}: one field for every level
    std::map<int, int> stars;  // stored best per level
    std::vector<std::string> looks;  // of the field's buttons, in level order
    std::vector<std::string> actions;  // raised by each button on the fill: Lock, Unlock, New
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class LevelMapStates : public ::testing::TestWithParam<StateCase> {};

// Every won level is open with its stars, the first one not won is the new level, the rest are
// locked, and the loaded level shows the current look over whatever it is.
TEST_P(LevelMapStates, FollowTheProgress) {
    const StateCase& c = GetParam();
    MapScene m;
    engine::PlayerPrefs::SetInt("maxCompletedLevel", c.maxCompletedLevel);
    engine::PlayerPrefs::SetInt("maxOpenedLevel", std::max(1, c.maxCompletedLevel + 1));
    engine::PlayerPrefs::SetInt("currentLevel", c.currentLevel);
    for (auto [level, n] : c.stars) engine::PlayerPrefs::SetInt("s" + std::to_string(level), n);
    if (c.episode.maxLevel == 0) m.Start(c.maxLevel);
    else m.Start(c.maxLevel, {c.episode});
    ASSERT_EQ(m.s.controller->CurrentLevel(), c.currentLevel);

    // The actions of the first fill, seen from the first frame each button lives.
    std::vector<std::string> actions;
    std::vector<engine::Subscription> subs;
    m.view->Show();
    m.s.Frames(1);
    LevelsField& field = m.field(0);
    ASSERT_EQ(field.levelMapItems.size(), c.looks.size());
    actions.resize(c.looks.size());
    for (std::size_t i = 0; i < field.levelMapItems.size(); ++i) {
        auto& item = *field.levelMapItems[i];
        subs.push_back(item.LockAction.Subscribe([&actions, i] { actions[i] += "Lock "; }));
        subs.push_back(item.UnlockAction.Subscribe([&actions, i] { actions[i] += "Unlock "; }));
        subs.push_back(item.NewLevelAction.Subscribe([&actions, i] { actions[i] += "New "; }));
    }
    m.s.Frames(3);
    EXPECT_EQ(Looks(field), c.looks);
    EXPECT_EQ(actions, c.actions);
    for (std::size_t i = 0; i < field.levelMapItems.size(); ++i) {
        EXPECT_EQ(field.levelMapItems[i]->GetLevel(), field.minLevel + static_cast<int>(i));
        EXPECT_EQ(field.levelMapItems[i]->levelTMPTxt->text, std::to_string(field.minLevel + static_cast<int>(i)));
    }
}

const std::string L = "Lock ", LUN = "Lock Unlock New ", U = "Unlock ";

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelMapStates,
    ::testing::Values(
        StateCase{"NothingWon", 10, 0, 1, {0, 0, 0}, {},
                  {"C0", "L0", "L0", "L0", "L0", "L0", "L0", "L0", "L0", "L0"},
                  {LUN, L, L, L, L, L, L, L, L, L}},
        StateCase{"EpisodeInTheMiddle", 20, 12, 13, {11, 20, 0}, {{11, 2}, {12, 3}, {14, 1}},
                  {"U2", "U3", "C0", "L0", "L0", "L0", "L0", "L0", "L0", "L0"},
                  {U, U, LUN, L, L, L, L, L, L, L}},
        StateCase{"WholeGameWon", 5, 5, 4, {0, 0, 0}, {{1, 3}, {4, 1}},
                  {"U3", "U0", "U0", "C1", "U0"},
                  {U, U, U, U, U}},
        StateCase{"CurrentBeyondTheNewLevel", 5, 1, 4, {0, 0, 0}, {{1, 2}},
                  {"U2", "U0", "L0", "C0", "L0"},
                  {U, LUN, L, L, L}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

struct LockCase {
    const char* name;
    int totalStars;
    int reqStars;
    bool locked;
};

void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class EpisodeLock : public ::testing::TestWithParam<LockCase> {};

// The episode is shown locked below its requirement, with the requirement's text; its buttons
// follow the progress either way (level 4 is won, level 5 is the new one).
TEST_P(EpisodeLock, ShowsTheRequirementAndStillFillsTheButtons) {
    const LockCase& c = GetParam();
    MapScene m;
    engine::PlayerPrefs::SetInt("TotalStars", c.totalStars);
    engine::PlayerPrefs::SetInt("maxCompletedLevel", 4);
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 5);
    engine::PlayerPrefs::SetInt("currentLevel", 1);
    m.Start(6, {{1, 3, 0}, {4, 6, c.reqStars}});
    m.Open();
    auto& episode = *m.episodes[1].controller;
    EXPECT_EQ(episode.lockedState->activeSelf(), c.locked);
    EXPECT_EQ(episode.unlockedState->activeSelf(), !c.locked);
    if (c.locked) {
        EXPECT_EQ(episode.reqStarTxt->text, std::to_string(c.reqStars));
    }
    EXPECT_EQ(Looks(m.field(1)), (std::vector<std::string>{"U0", "U0", "L0"}));
    EXPECT_TRUE(m.episodes[0].controller->unlockedState->activeSelf());
    EXPECT_FALSE(m.episodes[0].controller->lockedState->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, EpisodeLock,
                         ::testing::Values(LockCase{"OneStarShort", 5, 6, true}, LockCase{"JustEnough", 6, 6, false},
                                           LockCase{"NothingRequired", 0, 0, false}),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

void Press(LevelMapItem& item) {
    engine::PointerEventData data;
    item.chooseLevelBtn->OnPointerClick(data);
}

// An open button loads its level and closes the map; a locked one does nothing.
TEST(LevelMapTest, PressingAButtonLoadsItsLevelUnlessLocked) {
    MapScene m;
    engine::PlayerPrefs::SetInt("maxCompletedLevel", 2);
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 3);
    engine::PlayerPrefs::SetInt("currentLevel", 3);
    m.Start(5);
    m.Open();
    auto& items = m.field(0).levelMapItems;
    Press(*items[4]);
    m.s.Seconds(2);
    EXPECT_EQ(m.s.controller->CurrentLevel(), 3);
    EXPECT_TRUE(m.view->visual->activeSelf());

    Press(*items[0]);
    EXPECT_FALSE(m.view->visual->activeSelf());
    EXPECT_EQ(m.s.controller->CurrentLevel(), 1);
    EXPECT_EQ(m.s.controller->FakeCurrentLevel(), 1);
    m.s.Seconds(2);
    EXPECT_EQ(m.s.FolderContents(), (std::vector<std::string>{"Level1(Clone)"}));
}

// The back button hides the map and tells whoever listens.
TEST(LevelMapTest, BackButtonHidesTheMap) {
    MapScene m;
    m.Start(3);
    m.Open();
    int told = 0;
    auto sub = m.view->OnLevelMapBackBtnClicked.Subscribe([&] { ++told; });
    m.view->backBtn->onClick.Invoke();
    EXPECT_FALSE(m.view->visual->activeSelf());
    EXPECT_EQ(told, 1);
}

// Reopened after a win and its stars, the map shows the new progress with the same buttons, and
// an episode opens once the gains reach its requirement.
TEST(LevelMapTest, ReopeningShowsTheNewProgress) {
    MapScene m;
    engine::PlayerPrefs::SetInt("maxCompletedLevel", 2);
    engine::PlayerPrefs::SetInt("maxOpenedLevel", 3);
    engine::PlayerPrefs::SetInt("currentLevel", 3);
    engine::PlayerPrefs::SetInt("TotalStars", 4);
    m.Start(5, {{1, 3, 0}, {4, 5, 6}});
    m.Open();
    ASSERT_EQ(Looks(m.field(0)), (std::vector<std::string>{"U0", "U0", "C0"}));
    ASSERT_TRUE(m.episodes[1].controller->lockedState->activeSelf());
    std::vector<LevelMapItem*> before;
    for (auto& item : m.field(0).levelMapItems) before.push_back(item.get());
    m.view->Hide();

    // Level 3 won with three stars; the player goes on to level 4.
    m.s.controller->SetMaxCompletedLevel(3);
    engine::PlayerPrefs::SetInt("s3", 3);
    m.gains.added.Invoke(3);
    m.s.controller->SetCurrentLevel(4);
    m.Open();
    EXPECT_EQ(Looks(m.field(0)), (std::vector<std::string>{"U0", "U0", "U3"}));
    EXPECT_EQ(Looks(m.field(1)), (std::vector<std::string>{"C0", "L0"}));
    EXPECT_FALSE(m.episodes[1].controller->lockedState->activeSelf());
    EXPECT_TRUE(m.episodes[1].controller->unlockedState->activeSelf());
    std::vector<LevelMapItem*> after;
    for (auto& item : m.field(0).levelMapItems) after.push_back(item.get());
    EXPECT_EQ(after, before);
    EXPECT_EQ(m.field(0).levelMapItemContainer->gameObject().children().size(), 3u);
}

}  // namespace

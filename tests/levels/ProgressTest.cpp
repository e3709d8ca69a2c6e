// The progress numbers: where they start, how they move, and that each is stored when it moves.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "levels/BalanceValues.h"
#include "levels/LevelLoaderPatchProvider.h"
#include "levels/LevelModel.h"
#include "levels/StarCounter.h"

using engine::PlayerPrefs;
using levelstest::LevelScene;

namespace {

// Checks the progress numbers in memory and in the store together. Most controller tests put keys
// into PlayerPrefs, then call Start, because the controller reads them when it awakes; they then
// call one method and compare the getter with the stored key. The game-end counter is tested
// through the same scene, while LevelModel runs without a scene on a store in a temporary folder.
// The reward amounts, level paths and star keys are plain functions compared with fixed results.
struct SetCurrentCase {
    const char* name;
    int maxLevel, current, argument;
    int expectedCurrent;
    bool stored;  // "currentLevel" written
    // The GameEndCount expected after the call, starting from no stored count.
    int gameEnds;
};

class SetCurrentLevel : public ::testing::TestWithParam<SetCurrentCase> {};

TEST_P(SetCurrentLevel, StoresInRangeWrapsAboveTheLastAndIgnoresBelowOne) {
    const auto& c = GetParam();
    LevelScene s;
    PlayerPrefs::SetInt("currentLevel", c.current);
    // An unrelated number, there to show that SetCurrentLevel leaves the fake level alone.
    PlayerPrefs::SetInt("fakeCurrentLevel", 77);
    s.BuiltIn(1, 1);
    s.Start(c.maxLevel);
    s.Frames(1);
    // The controller has read the key by now. Removing it makes HasKey tell whether the call
    // itself wrote it; otherwise the seeded value would pass for a write in the ignored cases.
    PlayerPrefs::DeleteKey("currentLevel");

    s.controller->SetCurrentLevel(c.argument);

    EXPECT_EQ(s.controller->CurrentLevel(), c.expectedCurrent);
    EXPECT_EQ(PlayerPrefs::HasKey("currentLevel"), c.stored);
    if (c.stored) {
        EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), c.expectedCurrent);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("GameEndCount", 0), c.gameEnds);
    EXPECT_EQ(s.controller->FakeCurrentLevel(), 77);
}

// With 40 levels, 40 is still in range and ends no game, while 41 stores 1 and counts one game
// end. 0 and -3 keep level 12 and write nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetCurrentLevel,
    ::testing::Values(SetCurrentCase{"InRange", 40, 3, 17, 17, true, 0},
                      SetCurrentCase{"TheLast", 40, 39, 40, 40, true, 0},
                      SetCurrentCase{"PastTheLastWrapsToOne", 40, 40, 41, 1, true, 1},
                      SetCurrentCase{"Zero", 40, 12, 0, 12, false, 0},
                      SetCurrentCase{"Negative", 40, 12, -3, 12, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Progress, FreshStoreStartsAtLevelOneWithNothingOpened) {
    LevelScene s;
    s.BuiltIn(1, 1);
    s.Start(5);
    EXPECT_EQ(s.controller->CurrentLevel(), 1);
    EXPECT_EQ(s.controller->FakeCurrentLevel(), 1);
    // The two maximums start at 0, not 1: the current level is 1 before any level has been opened.
    EXPECT_EQ(s.controller->MaxOpenedLevel(), 0);
    EXPECT_EQ(s.controller->MaxCompletedLevel(), 0);
}

TEST(Progress, StoredNumbersAreReadWhenTheControllerAwakes) {
    LevelScene s;
    // Four different values, so two mixed-up keys would show. The fake level 9 lies past the last
    // level, 6, and is still read back unchanged.
    PlayerPrefs::SetInt("currentLevel", 4);
    PlayerPrefs::SetInt("maxOpenedLevel", 6);
    PlayerPrefs::SetInt("maxCompletedLevel", 5);
    PlayerPrefs::SetInt("fakeCurrentLevel", 9);
    s.BuiltIn(1, 6);
    s.Start(6);
    EXPECT_EQ(s.controller->CurrentLevel(), 4);
    EXPECT_EQ(s.controller->MaxOpenedLevel(), 6);
    EXPECT_EQ(s.controller->MaxCompletedLevel(), 5);
    EXPECT_EQ(s.controller->FakeCurrentLevel(), 9);
}

TEST(Progress, MaxCompletedOnlyRisesAndFakeLevelIsUnchecked) {
    LevelScene s;
    PlayerPrefs::SetInt("maxCompletedLevel", 7);
    s.BuiltIn(1, 1);
    s.Start(40);
    // 5 is below the stored 7 and is dropped, both in memory and in the store.
    s.controller->SetMaxCompletedLevel(5);
    EXPECT_EQ(s.controller->MaxCompletedLevel(), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("maxCompletedLevel"), 7);
    s.controller->SetMaxCompletedLevel(8);
    EXPECT_EQ(PlayerPrefs::GetInt("maxCompletedLevel"), 8);
    EXPECT_FALSE(s.controller->MaxLevelIsCompleted());
    // Reaching the level count, 40, is what makes the maximum completed; 8 was not enough.
    s.controller->SetMaxCompletedLevel(40);
    EXPECT_TRUE(s.controller->MaxLevelIsCompleted());

    // 123 is far above the 40 levels and is stored as it is.
    s.controller->SetFakeLevel(123);
    EXPECT_EQ(PlayerPrefs::GetInt("fakeCurrentLevel"), 123);
}

TEST(Progress, OpeningTheSameLevelAgainRaisesNothing) {
    LevelScene s;
    PlayerPrefs::SetInt("maxOpenedLevel", 3);
    s.BuiltIn(1, 1);
    s.Start(40);
    int raised = 0;
    auto sub = s.controller->OnLevelFirstStarted().Subscribe([&] { ++raised; });
    // The stored maximum is 3, so neither an equal nor a lower level counts as a first start; only
    // 4 does.
    s.controller->TryUpdateCurrentMaxOpenLevel(3);
    s.controller->TryUpdateCurrentMaxOpenLevel(2);
    EXPECT_EQ(raised, 0);
    s.controller->TryUpdateCurrentMaxOpenLevel(4);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("maxOpenedLevel"), 4);
}

TEST(GameEndCounter, ReadsTheStoredCountAndStoresEachGameEnd) {
    LevelScene s;
    PlayerPrefs::SetInt("GameEndCount", 2);
    s.BuiltIn(1, 1);
    s.Start(3);
    s.Frames(1);
    auto* counter = s.engine->world().FindObjectOfType<GameEndCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GameEndCount(), 2);
    // Raises the count from 2 to 3 and puts the player back at level 1, the same outcome as
    // setting a level past the last.
    s.controller->MaxLevelCompleted();
    EXPECT_EQ(counter->GameEndCount(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("GameEndCount"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 1);
}

TEST(BalanceValues, FixedAmountsAndTheExperienceCurve) {
    EXPECT_EQ(BalanceValues::GetLevelRewardAmount(), 50);
    EXPECT_EQ(BalanceValues::GetExtraLevelRewardAmount(), 200);
    EXPECT_EQ(BalanceValues::GetExpForLevelCompleted(), 10);
    // Together with the 30 at level 1 and 60 at level 2 seen in the LevelModel test, this fits 30
    // times the level.
    EXPECT_EQ(BalanceValues::GetMaxExp(4), 120);
}

TEST(LevelModel, ExperiencePastTheMaximumLevelsUpAndCreditsTheWholeAmount) {
    testsupport::TempDir dir;
    // The model is never handed this store, yet its writes are read back from it below, so the
    // store has to exist before Init.
    engine::PrefsStore store(engine::PrefsStore::FileIn(dir.path()));
    LevelModel model;
    model.Init();
    EXPECT_EQ(model.CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(model.MaxExp(), 30);
    int ups = 0, grows = 0;
    auto up = model.LevelUpAction.Subscribe([&] { ++ups; });
    auto grow = model.ExpGrowAction.Subscribe([&] { ++grows; });

    // 40 passes the maximum of 30: the level goes to 2 and the maximum to 60, but the experience
    // stays 40 and is not cut to the 10 left over. Each event is raised once.
    model.AddExp(40);

    EXPECT_EQ(model.CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(model.Exp(), 40);
    EXPECT_FLOAT_EQ(model.MaxExp(), 60);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(grows, 1);
    EXPECT_EQ(store.GetInt("currentLevel"), 2);
    EXPECT_FLOAT_EQ(store.GetFloat("exp"), 40);
    EXPECT_FLOAT_EQ(model.GetProgressData().MaxExp, 60);

    model.DecExp(50);  // below zero is kept until the next call finds it
    EXPECT_FLOAT_EQ(model.Exp(), -10);
    // This call finds -10 and sets 0; the 5 is not taken off as well, which would give -15.
    model.DecExp(5);
    EXPECT_FLOAT_EQ(model.Exp(), 0);
}

struct PathCase {
    int level;
    const char* path;
};
class LevelPaths : public ::testing::TestWithParam<PathCase> {};
// The path has no file extension and the number no leading zeros.
TEST_P(LevelPaths, LevelNumberInDecimal) {
    EXPECT_EQ(LevelLoaderPatchProvider(GetParam().level).GetPath(), GetParam().path);
}
INSTANTIATE_TEST_SUITE_P(Cases, LevelPaths,
                         ::testing::Values(PathCase{5, "Levels/Level5"}, PathCase{7, "Levels/Level7"},
                                           PathCase{31, "Levels/Level31"}));

// These are the keys that hold each level's best star count.
TEST(StarKeys, LevelNumberAfterAnS) {
    EXPECT_EQ(StarCounter::StarKey(7), "s7");
    EXPECT_EQ(StarCounter::StarKey(12), "s12");
}

}  // namespace

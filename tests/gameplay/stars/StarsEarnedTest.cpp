// The stars a win earns: the rating by resumes, the best kept per level, the total grown by gains
// only, and all of it kept in the win's one transaction.
#include <gtest/gtest.h>

#include "../../support/WalCommits.h"
#include "../flow/FlowScene.h"
#include "gameplay/stars/LevelStarRater.h"
#include "levels/LevelStarCounterAdapter.h"
#include "levels/StarCounter.h"
#include "levels/TotalStarsCounter.h"

using namespace flowtest;
using engine::PlayerPrefs;

namespace {

// The win and lose flows with the game scene's star wiring: the level's counter at the shipped
// limits, the total over its adapter, and the rater.
struct StarsScene : FlowScene {
    StarCounter* counter = nullptr;
    TotalStarsCounter* total = nullptr;
    LevelStarRater* rater = nullptr;
    std::unique_ptr<LevelStarCounterAdapter> adapter;

    explicit StarsScene(int level) : FlowScene(level) {
        auto& go = Obj("Stars");
        counter = &go.AddComponent<StarCounter>();
        counter->oneStarLimit = 0.3f;
        counter->twoStarLimit = 0.6f;
        counter->threeStarLimit = 0.9f;
        adapter = std::make_unique<LevelStarCounterAdapter>(counter);
        container().BindInstance<IStarCounter>(adapter.get());
        total = &go.AddComponent<TotalStarsCounter>();
        rater = &go.AddComponent<LevelStarRater>();
        rater->starCounter = counter;
        Frames(1);
        levels->OnLoadFinished().Invoke();
    }

    // A fresh attempt at `level`, as a load of it from the menu or the map gives.
    void Load(int level) {
        levels->OnLoadStarted().Invoke();
        levels->currentLevel = level;
        levels->OnLoadFinished().Invoke();
        Frames(1);
    }
    // Wrong picks got past by the lose flow's reset (a watched or paid resume), then the win.
    void Win(int resumes) {
        for (int i = 0; i < resumes; ++i) loose->Reset();
        win->WinGame();
        Seconds(1.5f);
    }
};

struct RuleCase {
    const char* name;
    int resumes;
    int stars;
};
class StarRule : public testing::TestWithParam<RuleCase> {};

TEST_P(StarRule, ByResumesOfTheAttempt) {
    StarsScene s(2);
    s.Win(GetParam().resumes);
    EXPECT_EQ(s.counter->CurrentStars(), GetParam().stars);
    EXPECT_EQ(PlayerPrefs::GetInt("s2", -1), GetParam().stars);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars", -1), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Wins, StarRule,
                         testing::Values(RuleCase{"NoWrongPick", 0, 3}, RuleCase{"OneResume", 1, 2},
                                         RuleCase{"TwoResumes", 2, 1}, RuleCase{"FiveResumes", 5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Resumes of an attempt that was given up do not follow the player into the next load.
TEST(StarRule, ANewLoadStartsWithoutResumes) {
    StarsScene s(2);
    s.loose->Reset();
    s.loose->Reset();
    s.Load(2);
    s.Win(0);
    EXPECT_EQ(PlayerPrefs::GetInt("s2", -1), 3);
}

struct ReplayCase {
    const char* name;
    std::vector<int> resumesPerWin;  // wins of level 2, one after another
    int best;
    int total;
};
class Replays : public testing::TestWithParam<ReplayCase> {};

TEST_P(Replays, KeepTheBestAndAddOnlyGains) {
    StarsScene s(2);
    for (int resumes : GetParam().resumesPerWin) {
        s.Load(2);
        s.Win(resumes);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("s2", -1), GetParam().best);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars", -1), GetParam().total);
    EXPECT_EQ(s.total->TotalStars(), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(
    Level2, Replays,
    testing::Values(ReplayCase{"BestFirstThenWorse", {0, 1, 2}, 3, 3}, ReplayCase{"WorseThenBetter", {2, 1, 0}, 3, 3},
                    ReplayCase{"SameTwice", {1, 1}, 2, 2}, ReplayCase{"OneThenThree", {3, 0}, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Each level keeps its own best; the total is their sum.
TEST(Replays, TheTotalSumsTheLevels) {
    StarsScene s(2);
    s.Win(0);
    s.Load(3);
    s.Win(1);
    EXPECT_EQ(PlayerPrefs::GetInt("s2", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("s3", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars", -1), 5);
    // A worse replay of level 2 after level 3 takes nothing off.
    s.Load(2);
    s.Win(4);
    EXPECT_EQ(PlayerPrefs::GetInt("s2", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars", -1), 5);
}

// Stars, coins and progress of one win reach the disk in one flush: a game killed at any moment
// keeps all of them or none.
TEST(StarsTransaction, OneCommitWithTheWin) {
    StarsScene s(2);
    auto file = engine::PrefsStore::FileIn(s.dir.path());
    int before = testsupport::CommitsInLog(file);
    s.win->WinGame();
    EXPECT_EQ(testsupport::CommitsInLog(file), before + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("s2", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("maxCompletedLevel", -1), 2);
}

}  // namespace

// The lose flow on the simulated ad network: the first-step rules, the two stages and the
// countdown, the resumes and restarts, and what each reports.
#include <gtest/gtest.h>

#include "FlowScene.h"

using namespace flowtest;
using sdk::AdKind;
using sdk::AdOutcome;

namespace {

struct FirstStepCase {
    const char* name;
    int level;
    int restores;  // backup restores
    int restarts;
};

class FirstStepLoss : public testing::TestWithParam<FirstStepCase> {};

// No lose screen at the first step: level 1 rewinds, with a second restore 0.5 s later; any
// other level restarts.
TEST_P(FirstStepLoss, RewindsLevelOneAndRestartsOthers) {
    const FirstStepCase& c = GetParam();
    FlowScene s(c.level);
    int special = 0, shown = 0;
    s.loose->OnFirstStepSpecialLoose.Add([&] { ++special; });
    s.loose->OnLoose.Add([&] { ++shown; });
    s.loose->LooseGame();
    EXPECT_EQ(s.restores, c.level == 1 ? 1 : 0);
    s.Seconds(0.25f);
    EXPECT_EQ(s.restores, c.level == 1 ? 1 : 0) << "the second restore waits 0.5 s";
    s.Seconds(0.25f);
    EXPECT_EQ(s.restores, c.restores) << "the second restore comes 0.5 s after the first, not later";
    s.Seconds(3);
    EXPECT_EQ(s.restores, c.restores);
    EXPECT_EQ(s.restarts, c.restarts);
    EXPECT_EQ(special, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(s.l.stage1->activeSelf());
    EXPECT_FALSE(s.l.stage2->activeSelf());
    EXPECT_EQ(s.continues->LevelContinueCount(), c.restores);
    EXPECT_EQ(s.Count("product", "Level " + std::to_string(c.level) + " Failed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstStepLoss,
                         testing::Values(FirstStepCase{"Level1", 1, 2, 0}, FirstStepCase{"Level3", 3, 0, 1},
                                         FirstStepCase{"Level5", 5, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A later-step loss left alone: stage 1, stage 2 with the countdown at 1.5 s, the restart button
// at 3.0 s, the countdown text from 6 to 1, and a restart when it runs out at 7.5 s.
TEST(LaterStepLoss, TimelineLeftAlone) {
    FlowScene s(2, 150);
    s.bar->currentCompletedStep = 1;
    s.loose->LooseGame();
    EXPECT_TRUE(s.l.stage1->activeSelf());
    EXPECT_FALSE(s.l.stage2->activeSelf());
    s.Seconds(1.5f);
    EXPECT_FALSE(s.l.stage1->activeSelf());
    EXPECT_TRUE(s.l.stage2->activeSelf());
    EXPECT_TRUE(s.l.resume->gameObject().activeSelf());
    EXPECT_FALSE(s.l.money->activeSelf()) << "150 coins do not cover a resume";
    EXPECT_FALSE(s.l.restart->activeSelf());
    EXPECT_EQ(s.l.time->text, "6");
    s.Seconds(1.5f);
    EXPECT_TRUE(s.l.restart->activeSelf());
    s.Seconds(3.75f);
    EXPECT_EQ(s.l.time->text, "1");
    EXPECT_EQ(s.restarts, 0);
    s.Seconds(1.0f);
    EXPECT_EQ(s.restarts, 1);
    EXPECT_FALSE(s.l.stage2->activeSelf());
    EXPECT_FALSE(s.l.resume->gameObject().activeSelf());
    s.Seconds(10);
    EXPECT_EQ(s.restarts, 1);
}

struct ResumeCase {
    const char* name;
    int coins;
    std::optional<AdOutcome> video;  // the resume by video, else by coins
    int restores;
    int restarts;
    int coinsAfter;
    int resetEvents;  // "REWARD: RESET"
};

class Resume : public testing::TestWithParam<ResumeCase> {};

// Each way on from stage 2 resumes or restarts exactly once.
TEST_P(Resume, ResumesOnceOrRestarts) {
    const ResumeCase& c = GetParam();
    FlowScene s(2, c.coins);
    int resets = 0;
    s.loose->OnReset.Add([&] { ++resets; });
    s.bar->currentCompletedStep = 1;
    s.loose->LooseGame();
    s.Seconds(1.5f);
    ASSERT_TRUE(s.l.stage2->activeSelf());
    if (c.video) {
        s.Network().ScriptNext(AdKind::Rewarded, *c.video);
        s.l.resumeBtn->onClick.Invoke();
    } else {
        ASSERT_TRUE(s.l.money->activeSelf());
        s.l.moneyBtn->onClick.Invoke();
        s.l.moneyBtn->onClick.Invoke();  // a second press of the same screen
        EXPECT_FALSE(s.l.resume->gameObject().activeSelf()) << "hidden at once, before its countdown ends";
    }
    s.Seconds(12);
    EXPECT_EQ(s.restores, c.restores);
    EXPECT_EQ(resets, c.restores);
    EXPECT_EQ(s.restarts, c.restarts);
    EXPECT_EQ(s.coins->CurrentValue(), c.coinsAfter);
    EXPECT_EQ(s.continues->LevelContinueCount(), c.restores);
    EXPECT_EQ(s.Count("product", "REWARD: RESET"), c.resetEvents);
    EXPECT_FALSE(s.l.stage2->activeSelf() && c.restores + c.restarts > 0);
    EXPECT_FALSE(s.l.resume->gameObject().activeSelf()) << "the resume view goes with the screen";
}

INSTANTIATE_TEST_SUITE_P(Ways, Resume,
                         testing::Values(ResumeCase{"Coins", 260, std::nullopt, 1, 0, 60, 0},
                                         ResumeCase{"VideoWatched", 0, AdOutcome::Finish, 1, 0, 0, 1},
                                         ResumeCase{"VideoClosedEarly", 0, AdOutcome::CloseEarly, 0, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// No video ready: only the countdown stops, and the screen waits for another button.
TEST(Resume, NoVideoStopsOnlyTheCountdown) {
    FlowScene s(2, 0);
    s.bar->currentCompletedStep = 1;
    s.loose->LooseGame();
    s.Seconds(1.5f);
    s.Network().ScriptNext(AdKind::Rewarded, AdOutcome::NotReady);
    s.l.resumeBtn->onClick.Invoke();
    s.Seconds(12);
    EXPECT_EQ(s.restarts, 0);
    EXPECT_EQ(s.restores, 0);
    EXPECT_TRUE(s.l.stage2->activeSelf());
    s.l.restartBtn->onClick.Invoke();
    EXPECT_EQ(s.restarts, 1);
    EXPECT_FALSE(s.l.stage2->activeSelf());
}

// Back from stage 2 reloads the level behind the main menu: both stages and the resume view go,
// the countdown and the restart button's timer with them, and the reloaded level waits for Play.
TEST(LoseScreen, BackRestartsBehindTheMenuAndEndsTheScreensTimers) {
    FlowOptions options;
    options.menu = true;
    FlowScene s(2, 0, options);
    int starts = 0;
    auto started = s.starter->LevelStarted.Subscribe([&] { ++starts; });
    s.bar->currentCompletedStep = 1;
    s.loose->LooseGame();
    s.Seconds(2.0f);  // stage 2, the restart button not yet shown
    ASSERT_TRUE(s.l.stage2->activeSelf());
    ASSERT_FALSE(s.l.restart->activeSelf());
    s.l.backBtn->onClick.Invoke();
    EXPECT_EQ(s.restarts, 1);
    EXPECT_FALSE(s.l.stage1->activeSelf());
    EXPECT_FALSE(s.l.stage2->activeSelf());
    EXPECT_FALSE(s.l.resume->gameObject().activeSelf());
    EXPECT_TRUE(s.menu.MenuShown());
    EXPECT_FALSE(s.menu.PanelShown());

    s.Seconds(10);
    EXPECT_EQ(s.restarts, 1) << "the countdown ran on and restarted again";
    EXPECT_FALSE(s.l.restart->activeSelf()) << "the restart button's timer ran on";
    EXPECT_EQ(s.restores, 0);
    s.levels->OnLoadFinished().Invoke();  // the reloaded level is in place
    s.Frames(1);
    EXPECT_TRUE(s.menu.MenuShown());
    EXPECT_EQ(starts, 0);
}

struct BucketCase {
    const char* name;
    float seconds;
    const char* bucket;
};

class TimeBuckets : public testing::TestWithParam<BucketCase> {};

TEST_P(TimeBuckets, BucketOfThePlayTime) {
    EXPECT_EQ(StatisticTimeTracker::TimeBucket(GetParam().seconds), GetParam().bucket);
}

INSTANTIATE_TEST_SUITE_P(Edges, TimeBuckets,
                         testing::Values(BucketCase{"Zero", 0, ""}, BucketCase{"Ten", 10.0f, "0-10"},
                                         BucketCase{"JustOverTen", 10.01f, "10-30"}, BucketCase{"Thirty", 30, "10-30"},
                                         BucketCase{"Sixty", 60, "30-60"}, BucketCase{"TwoMinutes", 120, "60-120"},
                                         BucketCase{"ThreeMinutes", 180, "120-180"}, BucketCase{"Over", 180.5f, "180+"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceEvents, LevelTextHasTwoDigitsAtLeast) {
    EXPECT_EQ(StatisticSender::LevelText(7), "07");
    EXPECT_EQ(StatisticSender::LevelText(12), "12");
    EXPECT_EQ(StatisticSender::LevelText(123), "123");
}

// The level reports of one win carry the shown level; the publisher's carry the content level.
TEST(LevelReports, WinReportsCompletedWithItsBucket) {
    FlowScene s(2);
    s.levels->fakeCurrentLevel = 7;
    s.levels->OnLoadFinished().Invoke();
    s.Seconds(2);
    s.win->WinGame();
    s.Frames(1);
    EXPECT_EQ(s.Count("product", "Level 7 Started"), 1);
    std::string completed;
    for (auto& e : s.layers->journal().entries())
        if (e.sdk == "product" && e.name.rfind("Level 7 Completed", 0) == 0) completed = e.name;
    EXPECT_NE(completed.find("0-10"), std::string::npos) << completed;
    EXPECT_EQ(s.Count("publisher", "level_finish"), 1);
    EXPECT_EQ(s.Count("publisher", "level_start"), 2);
}

}  // namespace

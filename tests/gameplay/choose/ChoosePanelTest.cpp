// The choice panel: opening with fewer options than cells, the timings of a right pick, a wrong
// pick that leaves the panel blocked, rewarded cells on the simulated ad network with the
// analytics journal, and the tutorial hand.
#include <gtest/gtest.h>

#include "../../platform/core/TestSupport.h"
#include "PanelScene.h"

using namespace choosetest;
using sdk::AdKind;
using sdk::AdOutcome;

namespace {

TEST(ChoosePanel, FourCellsOpenedWithTwoOptions) {
    PanelScene sc;
    EXPECT_FALSE(sc.panel->PanelIsShown());
    sc.Open({{true, 0.5f}, {false}});
    EXPECT_TRUE(sc.panel->PanelIsShown());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sc.cells[i].cell->index, i);
        EXPECT_EQ(sc.Visible(i), i < 2);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(sc.Blocked(i));
        EXPECT_FALSE(sc.cells[i].right->activeSelf());
        EXPECT_FALSE(sc.cells[i].wrong->activeSelf());
        EXPECT_TRUE(sc.cells[i].notChoosed->activeSelf());
        EXPECT_FALSE(sc.cells[i].choosed->activeSelf());
        EXPECT_EQ(sc.cells[i].background->color, kUnpicked);
    }
    EXPECT_EQ(sc.panel->winIndexList, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(sc.panel->cellClickLatency, 2.5f);
    EXPECT_TRUE(sc.cells[0].cell->isWinChoose);
    EXPECT_FALSE(sc.cells[1].cell->isWinChoose);
    EXPECT_EQ(sc.cells[0].cell->winSound, sc.clips[0]);
}

// A right pick: feedback with its sound after the option's delay, then, the delay plus 2 s after
// the tap, a light vibration, the step counted and the panel closed; without a step bar the
// panel still closes.
struct RightCase {
    const char* name;
    std::vector<PanelScene::Option> options;
    int pick;
    float feedbackAt;
    float closeAt;
    bool stepBar = true;
};

class RightPick : public ::testing::TestWithParam<RightCase> {};

TEST_P(RightPick, FeedbackThenCloseWithTheStepCounted) {
    const RightCase& c = GetParam();
    PanelOptions o;
    o.stepBar = c.stepBar;
    PanelScene sc(o);
    sc.Open(c.options);
    double tapped = sc.time;
    sc.Tap(c.pick);
    EXPECT_EQ(sc.picks, (std::vector<int>{c.pick}));
    EXPECT_EQ(sc.panel->LastChoosedCell(), c.pick);
    for (int i = 0; i < static_cast<int>(c.options.size()); ++i) EXPECT_TRUE(i == c.pick ? sc.cells[i].cell->clickBlock : sc.Blocked(i)) << i;
    EXPECT_EQ(sc.cells[c.pick].background->color, kPicked);
    EXPECT_TRUE(sc.cells[c.pick].choosed->activeSelf());

    sc.Seconds(c.feedbackAt - kStep);
    EXPECT_FALSE(sc.cells[c.pick].right->activeSelf());
    EXPECT_TRUE(sc.sound.plays.empty());
    sc.Frames(1);
    EXPECT_TRUE(sc.cells[c.pick].right->activeSelf());
    ASSERT_EQ(sc.sound.plays.size(), 1u);
    EXPECT_DOUBLE_EQ(sc.sound.plays[0].first - tapped, c.feedbackAt);
    EXPECT_EQ(sc.sound.plays[0].second, sc.clips[static_cast<std::size_t>(c.pick)]);

    sc.Seconds(c.closeAt - c.feedbackAt - kStep);
    EXPECT_TRUE(sc.panel->PanelIsShown());
    EXPECT_EQ(sc.vibration.light, 0);
    if (c.stepBar) {
        EXPECT_EQ(sc.Step(), 0);
    }
    sc.Frames(1);
    EXPECT_FALSE(sc.panel->PanelIsShown());
    EXPECT_EQ(sc.vibration.light, 1);
    if (c.stepBar) {
        EXPECT_EQ(sc.Step(), 1);
    }
    EXPECT_TRUE(sc.panel->winIndexList.empty());
    EXPECT_FALSE(sc.cells[c.options.size() > 1 ? 1 - c.pick : 0].wrong->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Timings, RightPick,
    ::testing::Values(RightCase{"Delay05", {{true, 0.5f}, {false}}, 0, 0.5f, 2.5f},
                      RightCase{"TwoRightPickFirst", {{true, 0.5f}, {true, 1.0f}}, 0, 0.5f, 3.0f},
                      RightCase{"TwoRightPickSecond", {{true, 0.5f}, {true, 1.0f}}, 1, 1.0f, 3.0f},
                      RightCase{"NoStepBar", {{false}, {true, 0.25f}}, 1, 0.25f, 2.25f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A wrong pick: wrong feedback at once; the panel stays open with every cell blocked and no step
// counted; later taps on the same or another cell change nothing.
TEST(ChoosePanel, WrongPickLeavesThePanelOpenAndBlocked) {
    PanelScene sc;
    sc.Open({{true, 0.5f}, {false}, {false}});
    sc.Tap(1);
    EXPECT_TRUE(sc.cells[1].wrong->activeSelf());
    EXPECT_FALSE(sc.cells[1].right->activeSelf());
    EXPECT_TRUE(sc.cells[1].cell->clickBlock);
    for (int i : {0, 2}) EXPECT_TRUE(sc.Blocked(i)) << i;
    sc.Tap(1);
    sc.Tap(0);
    sc.Tap(2);
    EXPECT_EQ(sc.picks, (std::vector<int>{1}));
    EXPECT_EQ(sc.cells[0].background->color, kUnpicked);
    sc.Seconds(5);
    EXPECT_TRUE(sc.panel->PanelIsShown());
    EXPECT_EQ(sc.Step(), 0);
    EXPECT_EQ(sc.vibration.light, 0);
    EXPECT_FALSE(sc.cells[0].right->activeSelf());
    EXPECT_TRUE(sc.sound.plays.empty());
}

// The picked option is never dimmed: its mark stays in view, uncovered, until the panel closes,
// while every other option is dimmed at once.
struct PickedCase {
    const char* name;
    std::vector<PanelScene::Option> options;
    int pick;
    bool right;
};

class PickedCell : public ::testing::TestWithParam<PickedCase> {};

TEST_P(PickedCell, StaysUncoveredWithItsMarkUntilTheClose) {
    const PickedCase& c = GetParam();
    PanelScene sc;
    sc.Open(c.options);
    sc.Tap(c.pick);
    const Cell& picked = sc.cells[static_cast<std::size_t>(c.pick)];
    while (sc.panel->PanelIsShown() && sc.time < 10) {
        SCOPED_TRACE(sc.time);
        ASSERT_FALSE(picked.blockMask->activeSelf());
        for (int i = 0; i < static_cast<int>(c.options.size()); ++i) {
            if (i == c.pick) continue;
            ASSERT_TRUE(sc.Blocked(i)) << i;
        }
        if (!c.right) {
            ASSERT_TRUE(picked.wrong->activeSelf());
            if (sc.time > 5) break;  // a wrong pick leaves the closing to the loss flow
        }
        sc.Seconds(kStep);
    }
    EXPECT_TRUE(picked.right->activeSelf() || picked.wrong->activeSelf());
    EXPECT_EQ(picked.right->activeSelf(), c.right);
}

INSTANTIATE_TEST_SUITE_P(Picks, PickedCell,
                         ::testing::Values(PickedCase{"right", {{false}, {true, 0.5f}, {false}}, 1, true},
                                           PickedCase{"wrong", {{false}, {true, 0.5f}, {false}}, 2, false},
                                           PickedCase{"rightAlone", {{true, 0}}, 0, true}),
                         [](const ::testing::TestParamInfo<PickedCase>& info) { return std::string(info.param.name); });

// A row shorter than the cells sits in the middle of the panel with the designer's spacing; the
// full row keeps the designer's places.
class ShortRow : public ::testing::TestWithParam<int> {};

TEST_P(ShortRow, CentredWithTheSpacingKept) {
    const int shown = GetParam();
    PanelScene sc;
    std::vector<PanelScene::Option> options(static_cast<std::size_t>(shown));
    options[0].right = true;
    sc.Open(options);
    float sum = 0;
    for (int i = 0; i < shown; ++i) sum += sc.X(i);
    EXPECT_NEAR(sum / static_cast<float>(shown), 0.0f, 0.01f);
    for (int i = 1; i < shown; ++i) EXPECT_NEAR(sc.X(i) - sc.X(i - 1), 264.0f, 0.01f) << i;
    EXPECT_NEAR(sc.X(0), -132.0f * static_cast<float>(shown - 1), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Options, ShortRow, ::testing::Values(1, 2, 3, 4));

// A wider opening after a shorter one returns the cells to the places the scene gave them.
TEST(ShortRow, ANewOpeningPlacesFromTheDesignerRow) {
    PanelScene sc;
    sc.Open({{true}, {false}});
    sc.panel->HidePanel();
    sc.Open({{true}, {false}, {false}, {false}});
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(sc.X(i), 264.0f * (static_cast<float>(i) - 1.5f), 0.01f) << i;
}

// The close of a right pick is a timer of the controller that a close by a flow does not cancel.
TEST(ChoosePanel, HiddenByAFlowBeforeTheTimedClose) {
    PanelScene sc;
    sc.Open({{true, 0}});
    sc.Tap(0);
    sc.panel->HidePanel();
    EXPECT_FALSE(sc.panel->PanelIsShown());
    EXPECT_TRUE(sc.panel->winIndexList.empty());
    sc.Seconds(2);
    EXPECT_EQ(sc.Step(), 1);
    EXPECT_EQ(sc.vibration.light, 1);
}

// More options than cells: the extra ones have nowhere to go and count for nothing.
TEST(ChoosePanel, OptionsBeyondTheCellsAreDropped) {
    enginetest::LogCapture log;
    PanelOptions o;
    o.cells = 2;
    PanelScene sc(o);
    sc.Open({{false}, {false}, {true, 0.5f}});
    EXPECT_TRUE(sc.Visible(0));
    EXPECT_TRUE(sc.Visible(1));
    EXPECT_TRUE(sc.panel->winIndexList.empty());
    EXPECT_EQ(sc.panel->CellCount(), 2);
    EXPECT_TRUE(log.Contains("CHOOSEEE 3 options for 2 cells"));
}

// A rewarded cell asks for a video; what follows depends on how the video ends.
struct RewardCase {
    const char* name;
    AdOutcome outcome;
    std::vector<std::string> events;
    bool picked;
    int resets;
};

class RewardedCell : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardedCell, PickWaitsForTheVideo) {
    const RewardCase& c = GetParam();
    PanelOptions o;
    o.rewarded = {1};
    PanelScene sc(o);
    int resets = 0;
    sc.backup->ResetAction.Add([&] { ++resets; });
    sc.layers->ads().ScriptNext(AdKind::Rewarded, c.outcome);
    sc.OpenThroughAction({{false}, {true, 0.5f}, {false}});
    ASSERT_TRUE(sc.panel->PanelIsShown());
    sc.prop->SetActive(false);  // what the step did after the opening
    sc.Tap(1);
    EXPECT_TRUE(sc.picks.empty());  // the pick waits for the video
    EXPECT_EQ(sc.cells[1].background->color, kPicked);
    sc.Seconds(6);
    EXPECT_EQ(sc.Events(), c.events);
    EXPECT_EQ(resets, c.resets);
    // A rewind puts back the state recorded at the opening.
    EXPECT_EQ(sc.prop->activeSelf(), c.resets > 0);
    if (c.picked) {
        EXPECT_EQ(sc.picks, (std::vector<int>{1}));
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(i == 1 ? sc.cells[1].cell->clickBlock && !sc.cells[1].blockMask->activeSelf() : sc.Blocked(i)) << i;
        EXPECT_TRUE(sc.cells[1].right->activeSelf());
    } else {
        EXPECT_TRUE(sc.picks.empty());
        EXPECT_TRUE(sc.panel->PanelIsShown());
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(sc.Blocked(i)) << i;
        // The player can pick again.
        sc.Tap(0);
        EXPECT_EQ(sc.picks, (std::vector<int>{0}));
    }
    if (c.outcome == AdOutcome::CloseEarly) {
        EXPECT_EQ(sc.cells[1].background->color, kUnpicked);
    }
    if (c.outcome == AdOutcome::NotReady) {
        EXPECT_EQ(sc.cells[1].background->color, kPicked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Videos, RewardedCell,
    ::testing::Values(RewardCase{"WatchedToTheEnd", AdOutcome::Finish,
                                 {"REWARD START", "REWARD: SPECIAL CHOOSE", "REWARD FINISH"}, true, 0},
                      RewardCase{"ClosedEarly", AdOutcome::CloseEarly, {"REWARD START"}, false, 1},
                      RewardCase{"NotReady", AdOutcome::NotReady, {}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// While a rewarded cell's video runs another cell is picked: the video's end must not pick a
// second time, nor rewind the step if it was cut short.
TEST(RewardedCell, AnotherPickDuringTheVideoStands) {
    for (AdOutcome outcome : {AdOutcome::Finish, AdOutcome::CloseEarly}) {
        PanelOptions o;
        o.rewarded = {0};
        PanelScene sc(o);
        int resets = 0;
        sc.backup->ResetAction.Add([&] { ++resets; });
        sc.layers->ads().ScriptNext(AdKind::Rewarded, outcome);
        sc.Open({{true, 0.5f}, {false}});
        sc.Tap(0);
        sc.Tap(1);
        sc.Seconds(6);
        EXPECT_EQ(sc.picks, (std::vector<int>{1}));
        EXPECT_EQ(resets, 0);
        EXPECT_FALSE(sc.cells[0].right->activeSelf());
    }
}

// The tutorial entry (level 1, step 0, cell 2, 1.5 s) shows the hand on cell 2 only at the first
// panel of level 1, 1.5 s after it opened; a pick hides it.
struct HandCase {
    const char* name;
    int level;
    int completedSteps;
    bool shown;
};

class TutorialHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(TutorialHand, ShownOnlyWhereListed) {
    const HandCase& c = GetParam();
    PanelOptions o;
    o.tutorial = {TutHandShowerData{1, 0, 2, 1.5f}};
    PanelScene sc(o);
    sc.levels->currentLevel = c.level;
    sc.bar->currentCompletedStep = c.completedSteps;
    sc.Open({{false}, {false}, {true, 0}, {false}});
    sc.Seconds(1.25f);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(sc.cells[i].hand->activeSelf()) << i;
    sc.Frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sc.cells[i].hand->activeSelf(), c.shown && i == 2) << i;
    sc.Tap(2);
    EXPECT_FALSE(sc.cells[2].hand->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Entries, TutorialHand,
                         ::testing::Values(HandCase{"FirstPanelOfLevel1", 1, 0, true},
                                           HandCase{"SecondPanelOfLevel1", 1, 1, false},
                                           HandCase{"FirstPanelOfLevel2", 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hand shown at the first panel goes away when the next panel opens.
TEST(TutorialHand, HiddenByTheNextOpening) {
    PanelOptions o;
    o.tutorial = {TutHandShowerData{1, 0, 2, 1.5f}};
    PanelScene sc(o);
    sc.Open({{false}, {false}, {true, 0}});
    sc.Seconds(1.5f);
    ASSERT_TRUE(sc.cells[2].hand->activeSelf());
    sc.panel->HidePanel();
    sc.bar->currentCompletedStep = 1;
    sc.Open({{false}, {false}, {true, 0}});
    EXPECT_FALSE(sc.cells[2].hand->activeSelf());
    sc.Seconds(2);
    EXPECT_FALSE(sc.cells[2].hand->activeSelf());
}

}  // namespace

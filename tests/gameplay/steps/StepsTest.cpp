// The step bar's layouts and marks, the panel action's opening, choice triggers armed for one
// pick per opening, and the backups restored with the panel reopened on a resume.
#include <gtest/gtest.h>

#include "StepScene.h"
#include "gameplay/presentation/ActionPlayAnimation.h"
#include "gameplay/steps/AnimationBackup.h"
#include "gameplay/steps/GameObjectActiveStateBackup.h"
#include "gameplay/steps/TransformPositionScaleBackup.h"
#include "platform/core/Transform.h"

using namespace steptest;

namespace {

struct LayoutCase {
    const char* name;
    int points;
    int layout;  // 1, 2 or 3
};

class StepBar : public ::testing::TestWithParam<LayoutCase> {};

// The layout follows the number of control points on active objects; its marks start normal.
TEST_P(StepBar, PicksTheLayoutForTheControlPoints) {
    const auto& c = GetParam();
    StepScene sc;
    sc.ControlPoints(c.points);
    sc.Add<HeroReachControllPointTrigger>("Hidden").gameObject().SetActive(false);
    sc.game.bar->currentCompletedStep = 2;
    sc.Loaded();
    auto* bar = sc.game.bar;
    EXPECT_EQ(bar->step1Cont->activeSelf(), c.layout == 1);
    EXPECT_EQ(bar->step2Cont->activeSelf(), c.layout == 2);
    EXPECT_EQ(bar->step3Cont->activeSelf(), c.layout == 3);
    ASSERT_EQ(bar->LevelUIStepCells.size(), static_cast<std::size_t>(c.layout));
    for (int k = 1; k <= c.layout; ++k) EXPECT_EQ(sc.Mark(k), kNormal);
    EXPECT_EQ(bar->currentCompletedStep, 0);
    EXPECT_EQ(bar->CurentStepNumber(), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StepBar,
                         ::testing::Values(LayoutCase{"None", 0, 3}, LayoutCase{"One", 1, 1}, LayoutCase{"Two", 2, 2},
                                           LayoutCase{"Three", 3, 3}, LayoutCase{"Five", 5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two control points: a right pick wins mark 1, a loss at step 2 colours mark 2, a resume
// turns it back.
TEST(StepBar, MarksWinsLossesAndResumes) {
    StepScene sc;
    sc.ControlPoints(2);
    sc.Loaded();
    sc.game.bar->StepCompleted(sc.game.bar->currentCompletedStep + 1);
    EXPECT_EQ(sc.Mark(1), kWin);
    EXPECT_EQ(sc.Mark(2), kNormal);
    sc.game.bar->OnLoose();
    EXPECT_EQ(sc.Mark(2), kLoose);
    sc.game.backup->Reset();
    EXPECT_EQ(sc.Mark(2), kNormal);
    EXPECT_EQ(sc.Mark(1), kWin);
}

// Later steps than marks show on the last mark; out-of-range numbers are ignored.
TEST(StepBar, FiveStepsOnThreeMarks) {
    StepScene sc;
    sc.ControlPoints(5);
    sc.Loaded();
    sc.game.bar->currentCompletedStep = 4;
    sc.game.bar->OnLoose();
    EXPECT_EQ(sc.Mark(3), kLoose);
    EXPECT_EQ(sc.Mark(1), kNormal);
    sc.game.bar->UpdateVisualStepState(0, LevelStepType::WIN);
    sc.game.bar->UpdateVisualStepState(-3, LevelStepType::WIN);
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(sc.Mark(k), kNormal);
}

// With a layout of four marks every step of a four-step level has its own mark, each won step
// stays marked, and longer levels share the fourth; a scene without that layout keeps three.
struct FourCase {
    const char* name;
    int points;
    int marks;
};

class FourMarks : public ::testing::TestWithParam<FourCase> {};

TEST_P(FourMarks, EachWonStepKeepsItsMark) {
    const auto& c = GetParam();
    StepScene sc(4);
    sc.ControlPoints(c.points);
    sc.Loaded();
    auto* bar = sc.game.bar;
    EXPECT_EQ(bar->step3Cont->activeSelf(), c.marks == 3);
    EXPECT_EQ(bar->step4Cont->activeSelf(), c.marks == 4);
    ASSERT_EQ(bar->LevelUIStepCells.size(), static_cast<std::size_t>(c.marks));
    for (int won = 1; won <= c.marks; ++won) {
        bar->StepCompleted(bar->currentCompletedStep + 1);
        for (int k = 1; k <= c.marks; ++k) EXPECT_EQ(sc.Mark(k), k <= won ? kWin : kNormal) << won << " " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FourMarks,
                         ::testing::Values(FourCase{"Three", 3, 3}, FourCase{"Four", 4, 4}, FourCase{"Five", 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stopping an idle panel action opens the panel with its options and announces the id of its
// scene object; while the panel is shown another stop opens nothing but still sends its list.
TEST(ActionShowChoosePanel, OpensThePanelOnceWhileShown) {
    StepScene sc;
    auto& panel = sc.Panel("Panel", {false, true, true});
    auto& echo = sc.Action("Echo");
    panel.OnStopListiners = {Entry(echo, ActionType::PLAY)};
    int announced = 0;
    panel.OnChoosePanelOpen.Add([&](int id) { announced = id; });
    sc.Loaded();
    panel.Stop();
    EXPECT_TRUE(sc.game.panel->PanelIsShown());
    EXPECT_EQ(sc.Shown(), 3);
    EXPECT_EQ(sc.game.panel->winIndexList, (std::vector<int>{1, 2}));
    EXPECT_EQ(announced, panel.gameObject().GetInstanceID());
    EXPECT_NE(announced, panel.GetInstanceID());
    panel.Stop();
    EXPECT_EQ(sc.opens, 1);
    EXPECT_EQ(sc.s->journal.Count("Echo.play"), 2);
}

// Three options, one trigger each: the second cell fires only trigger 2 and disarms all three;
// a later tap fires nothing; the reopening by a resume arms them again for one pick.
TEST(ChooseTrigger, OnePickPerOpening) {
    StepScene sc;
    auto& panel = sc.Panel("Panel", {false, true, false});
    std::vector<ChooseTrigger*> triggers;
    for (int n = 1; n <= 3; ++n) triggers.push_back(&sc.Choice(panel, n, sc.Action("Consequence" + std::to_string(n))));
    sc.Loaded();
    for (auto* t : triggers) EXPECT_FALSE(t->Armed());
    panel.Stop();
    for (auto* t : triggers) EXPECT_TRUE(t->Armed());

    sc.Pick(1);
    EXPECT_EQ(sc.s->journal.lines, (std::vector<std::string>{"Consequence2.play"}));
    for (auto* t : triggers) EXPECT_FALSE(t->Armed());
    sc.Pick(0);
    EXPECT_EQ(sc.s->journal.lines.size(), 1u);

    sc.game.panel->HidePanel();
    sc.game.backup->Reset();
    for (auto* t : triggers) EXPECT_TRUE(t->Armed());
    sc.Pick(2);
    sc.Pick(2);
    EXPECT_EQ(sc.s->journal.lines, (std::vector<std::string>{"Consequence2.play", "Consequence3.play"}));
}

// A trigger destroyed with the level while armed is no longer called by the game scene's panel.
TEST(ChooseTrigger, DestroyedWhileArmedHearsNothing) {
    StepScene sc;
    auto& panel = sc.Panel("Panel", {true});
    auto& trigger = sc.Choice(panel, 1, sc.Action("Consequence"));
    sc.Loaded();
    panel.Stop();
    engine::World::Destroy(&trigger.gameObject());
    sc.Frames(1);
    EXPECT_EQ(sc.game.panel->OnCellClicked.Count(), 0u);
    sc.Pick(0);
    EXPECT_TRUE(sc.s->journal.lines.empty());
}

struct TransformCase {
    const char* name;
    std::vector<int> workingSteps;
    int step;
    bool restored;
};

class TransformBackup : public ::testing::TestWithParam<TransformCase> {};

// With working steps [1] a resume at the first step leaves the object where the wrong option
// moved it; at the second step it is put back.
TEST_P(TransformBackup, RestoresOnlyAtItsWorkingSteps) {
    const auto& c = GetParam();
    StepScene sc;
    auto& panel = sc.Panel("Panel", {true, false});
    auto& actor = sc.s->engine.world().CreateGameObject("Actor", sc.level);
    actor.transform().SetPosition({1, 2, 0});
    actor.transform().SetLocalScale({2, 2, 2});
    auto& backup = sc.Add<TransformPositionScaleBackup>("Backup");
    backup.workingSteps = c.workingSteps;
    backup.trackedTransforms = &actor;
    sc.Loaded();
    sc.game.bar->currentCompletedStep = c.step;
    panel.Stop();
    actor.transform().SetPosition({5, 5, 5});
    actor.transform().SetLocalScale({1, 1, 1});
    sc.game.panel->HidePanel();
    sc.game.backup->Reset();
    EXPECT_EQ(actor.transform().position() == engine::Vector3(1, 2, 0), c.restored);
    EXPECT_EQ(actor.transform().localScale() == engine::Vector3(2, 2, 2), c.restored);
}

INSTANTIATE_TEST_SUITE_P(Steps, TransformBackup,
                         ::testing::Values(TransformCase{"EveryStep", {}, 0, true},
                                           TransformCase{"StepOneAtFirstStep", {1}, 0, false},
                                           TransformCase{"StepOneAtSecondStep", {1}, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Active state: shown again on a resume after a wrong option hid it; its own object by default.
TEST(ActiveStateBackup, RestoresTheObjectsActiveState) {
    StepScene sc;
    auto& panel = sc.Panel("Panel", {true, false});
    auto& door = sc.s->engine.world().CreateGameObject("Door", sc.level);
    auto& onDoor = sc.Add<GameObjectActiveStateBackup>("DoorBackup");
    onDoor.targetGameObject = &door;
    auto& hint = sc.s->engine.world().CreateGameObject("Hint", sc.level);
    hint.SetActive(false);
    auto& hintBackup = sc.Add<GameObjectActiveStateBackup>("HintBackup");
    hintBackup.targetGameObject = &hint;
    sc.Loaded();
    panel.Stop();
    door.SetActive(false);
    hint.SetActive(true);
    sc.game.panel->HidePanel();
    sc.game.backup->Reset();
    EXPECT_TRUE(door.activeSelf());
    EXPECT_FALSE(hint.activeSelf());
}

// A restore before any panel opened reopens nothing and leaves unrecorded objects alone.
TEST(BackupController, RestoreBeforeAnyPanelChangesNothing) {
    StepScene sc;
    sc.Panel("Panel", {true});
    auto& actor = sc.s->engine.world().CreateGameObject("Actor", sc.level);
    actor.transform().SetPosition({3, 0, 0});
    sc.Add<TransformPositionScaleBackup>("Backup").trackedTransforms = &actor;
    sc.Add<GameObjectActiveStateBackup>("Shown").targetGameObject = &actor;
    int resets = 0;
    sc.game.backup->ResetAction.Add([&] { ++resets; });
    sc.Loaded();
    sc.game.backup->Reset();
    EXPECT_EQ(sc.opens, 0);
    EXPECT_FALSE(sc.game.panel->PanelIsShown());
    EXPECT_TRUE(actor.activeSelf());
    EXPECT_EQ(actor.transform().position(), engine::Vector3(3, 0, 0));
    EXPECT_EQ(resets, 1);
}

// Two restores in a row: the second restores the snapshot the first one's reopening took, and
// the panel, open by then, is not reopened.
TEST(BackupController, TwoRestoresInARow) {
    StepScene sc;
    auto& panel = sc.Panel("Panel", {true, false});
    auto& actor = sc.s->engine.world().CreateGameObject("Actor", sc.level);
    actor.transform().SetPosition({1, 0, 0});
    sc.Add<TransformPositionScaleBackup>("Backup").trackedTransforms = &actor;
    sc.Loaded();
    panel.Stop();
    actor.transform().SetPosition({9, 0, 0});
    sc.game.panel->HidePanel();
    sc.game.backup->Reset();
    EXPECT_EQ(sc.opens, 2);
    actor.transform().SetPosition({7, 0, 0});
    sc.game.backup->Reset();
    EXPECT_EQ(sc.opens, 2);
    EXPECT_EQ(actor.transform().position(), engine::Vector3(1, 0, 0));
}

// A new level drops the old panel actions: their openings no longer take snapshots.
TEST(BackupController, ForgetsTheOldLevelOnLoad) {
    StepScene sc;
    auto& panel = sc.Panel("Panel", {true});
    sc.Loaded();
    EXPECT_EQ(panel.OnChoosePanelOpen.Count(), 2u);  // the scene's counter and the controller
    sc.game.levels->OnLoadStarted().Invoke();
    EXPECT_EQ(panel.OnChoosePanelOpen.Count(), 1u);
    panel.Stop();
    EXPECT_EQ(sc.game.backup->panelId, 0);
}

// A character whose idle played before the panel opened and whose fail played after the wrong
// pick is back in the idle after a resume.
TEST(AnimationBackup, PlaysTheSavedAnimationAgain) {
    StepScene sc;
    auto& panel = sc.Panel("Panel", {true, false});
    auto& character = sc.s->engine.world().CreateGameObject("Character", sc.level);
    auto& idle = sc.Add<ActionPlayAnimation>("Idle", &character);
    auto& fail = sc.Add<ActionPlayAnimation>("Fail", &character);
    auto& animator = character.AddComponent<engine::Animator>();
    idle.animancer = &animator;
    fail.animancer = &animator;
    auto& echo = sc.Action("Echo");
    idle.OnPlayListiners = {Entry(echo, ActionType::PLAY)};
    auto& backup = sc.Add<AnimationBackup>("AnimBackup");
    backup.animRootTransform = &character;
    sc.Loaded();
    ASSERT_EQ(backup.animationPlayActions.size(), 2u);
    idle.Play();
    panel.Stop();
    fail.Play();
    EXPECT_EQ(backup.currentAnimationId, fail.GetInstanceID());
    sc.game.panel->HidePanel();
    sc.game.backup->Reset();
    EXPECT_EQ(backup.currentAnimationId, idle.GetInstanceID());
    EXPECT_EQ(sc.s->journal.Count("Echo.play"), 2);
    EXPECT_TRUE(idle.isWork);
}

}  // namespace

/*
 * Each finished load counts the control point triggers, picks the layout for that many steps and
 * sets its marks to normal. Steps count from 1, and the one in play is the last completed step
 * plus one; that is the mark a loss changes and a backup reset returns to normal. The completed
 * step is also read by the level's backups to decide whether they apply, so a change to it reaches
 * beyond the step bar.
 */
#include "gameplay/steps/LevelStepUIController.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/steps/LevelStepBackupController.h"
#include "gameplay/triggers/HeroReachControllPointTrigger.h"
#include "levels/GameLevelController.h"
#include "platform/core/World.h"

void LevelStepUIController::InjectFields(di::Injector& in) {
    in(gameLevelController);
    in(levelStepBackupController);
}

void LevelStepUIController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (gameLevelController) loaded_ = gameLevelController->OnLoadFinished().Subscribe([this] { OnLevelLoaded(); });
    if (levelStepBackupController)
        reset_ = levelStepBackupController->ResetAction.Subscribe(
            [this] { UpdateVisualStepState(currentCompletedStep + 1, LevelStepType::NORMAL); });
}

void LevelStepUIController::OnLevelLoaded() {
    auto points = engine::World::Current().FindObjectsOfType<HeroReachControllPointTrigger>();
    FillStepBar(static_cast<int>(points.size()));
}

void LevelStepUIController::FillStepBar(int _numberOfSteps) {
    for (auto* layout : {step1Cont.get(), step2Cont.get(), step3Cont.get(), step4Cont.get()})
        if (layout) layout->SetActive(false);
    // One and two steps have their own layouts, and four or more use the fourth if it is set.
    // Everything else, 0 included, falls to the third: 5 steps without a fourth layout show the
    // third.
    engine::GameObject* picked = _numberOfSteps == 1                ? step1Cont.get()
                                 : _numberOfSteps == 2              ? step2Cont.get()
                                 : _numberOfSteps >= 4 && step4Cont ? step4Cont.get()
                                                                    : step3Cont.get();
    LevelUIStepCells.clear();
    if (picked) {
        picked->SetActive(true);
        for (auto* cell : picked->GetComponentsInChildren<LevelUIStepCell>()) LevelUIStepCells.emplace_back(cell);
    }
    for (int k = 1; k <= static_cast<int>(LevelUIStepCells.size()); ++k) UpdateVisualStepState(k, LevelStepType::NORMAL);
    currentCompletedStep = 0;
}

void LevelStepUIController::UpdateVisualStepState(int _numberOfState, LevelStepType levelStepType) {
    int count = static_cast<int>(LevelUIStepCells.size());
    // Later steps than marks all show on the last mark.
    if (_numberOfState > count) _numberOfState = count;
    // With no marks the number is clamped to 0 and stops here, before the index below could become
    // -1.
    if (_numberOfState < 1) return;
    LevelUIStepCell* cell = LevelUIStepCells[_numberOfState - 1].get();
    if (!cell) return;
    switch (levelStepType) {
        case LevelStepType::NORMAL: cell->NormalState(); break;
        case LevelStepType::WIN: cell->WinState(); break;
        case LevelStepType::LOOSE: cell->LooseState(); break;
    }
}

void LevelStepUIController::StepCompleted(int _currentStep) {
    currentCompletedStep = _currentStep;
    UpdateVisualStepState(_currentStep, LevelStepType::WIN);
}

// With 1 step completed the second mark turns lost; the completed step stays as it is, so a reset
// finds the same mark again.
void LevelStepUIController::OnLoose() { UpdateVisualStepState(currentCompletedStep + 1, LevelStepType::LOOSE); }

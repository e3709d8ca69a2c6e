// Counts the steps completed in the current level attempt and shows them on the step bar, in the
// layout for one, two, three, or four and more steps (three where the scene has no layout for
// four).
#pragma once

#include <vector>

#include "gameplay/steps/LevelStepType.h"
#include "gameplay/steps/LevelUIStepCell.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/di/Injectable.h"

class GameLevelController;
class LevelStepBackupController;

class LevelStepUIController : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<engine::GameObject> step1Cont;
    engine::ObjRef<engine::GameObject> step2Cont;
    engine::ObjRef<engine::GameObject> step3Cont;
    engine::ObjRef<engine::GameObject> step4Cont;
    std::vector<engine::ObjRef<LevelUIStepCell>> LevelUIStepCells;
    int currentCompletedStep = 0;
    GameLevelController* gameLevelController = nullptr;
    LevelStepBackupController* levelStepBackupController = nullptr;

    int CurentStepNumber() const { return currentCompletedStep + 1; }
    void StepCompleted(int _currentStep);
    void OnLoose();
    void FillStepBar(int _numberOfSteps);
    void UpdateVisualStepState(int _numberOfState, LevelStepType levelStepType);

    void Start() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<LevelStepUIController>& f) {
        f("step1Cont", &LevelStepUIController::step1Cont);
        f("step2Cont", &LevelStepUIController::step2Cont);
        f("step3Cont", &LevelStepUIController::step3Cont);
        f("step4Cont", &LevelStepUIController::step4Cont);
    }

private:
    void OnLevelLoaded();
    engine::Subscription loaded_;
    engine::Subscription reset_;
};

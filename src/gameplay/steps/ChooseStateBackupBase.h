// A piece of the level that records its state when a choice panel opens and puts it back on a
// resume, at the steps the designer chose.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class LevelStepUIController;

class ChooseStateBackupBase : public engine::Behaviour, public di::IInjectable {
public:
    std::vector<int> workingSteps;  // empty: every step
    LevelStepUIController* levelStepUIController = nullptr;

    // Both check the current step first.
    virtual void Reset() = 0;
    virtual void Save() = 0;
    bool StepIsWorking(int _stepNumber) const {
        return workingSteps.empty() || std::find(workingSteps.begin(), workingSteps.end(), _stepNumber) != workingSteps.end();
    }

    void Start() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<ChooseStateBackupBase>& f) { f("workingSteps", &ChooseStateBackupBase::workingSteps); }

protected:
    bool WorksNow() const;
};

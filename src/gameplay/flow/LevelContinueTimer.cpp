/*
 * Counts the step backup's resets within one level: ResetAction adds one and LevelStarted returns
 * the count to 0. A start, two resets and another start give 0, 1, 2, 0.
 */
#include "gameplay/flow/LevelContinueTimer.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/steps/LevelStepBackupController.h"
#include "levels/LevelStarter.h"

void LevelContinueTimer::InjectFields(di::Injector& in) {
    in(levelStarter);
    in(levelStepBackupController);
}

void LevelContinueTimer::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* starter = levelStarter.get()) started_ = starter->LevelStarted.Subscribe([this] { levelContinueCount = 0; });
    if (auto* backup = levelStepBackupController.get())
        reset_ = backup->ResetAction.Subscribe([this] { ++levelContinueCount; });
}

void LevelContinueTimer::OnDestroy() {
    started_.Reset();
    reset_.Reset();
}

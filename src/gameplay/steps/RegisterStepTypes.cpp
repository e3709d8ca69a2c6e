/*
 * Fills the given registry with the step components, pairing each class with a string key spelled
 * like the class name. The keys are separate from the C++ names, so renaming a class here must
 * leave its key alone, or files that use the old key no longer match.
 */
#include "gameplay/steps/RegisterStepTypes.h"

#include "gameplay/steps/ActionShowChoosePanel.h"
#include "gameplay/steps/AnimationBackup.h"
#include "gameplay/steps/ChooseTrigger.h"
#include "gameplay/steps/GameObjectActiveStateBackup.h"
#include "gameplay/steps/LevelStepBackupController.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "gameplay/steps/TransformPositionScaleBackup.h"

void RegisterStepTypes(engine::ComponentRegistry& registry) {
    registry.Register<ActionShowChoosePanel>("ActionShowChoosePanel");
    registry.Register<ChooseTrigger>("ChooseTrigger");
    // This type has no include of its own here; it comes in through LevelStepUIController.h.
    registry.Register<LevelUIStepCell>("LevelUIStepCell");
    registry.Register<LevelStepUIController>("LevelStepUIController");
    registry.Register<LevelStepBackupController>("LevelStepBackupController");
    registry.Register<AnimationBackup>("AnimationBackup");
    registry.Register<GameObjectActiveStateBackup>("GameObjectActiveStateBackup");
    registry.Register<TransformPositionScaleBackup>("TransformPositionScaleBackup");
}

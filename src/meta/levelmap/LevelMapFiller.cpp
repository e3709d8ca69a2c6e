/*
 * Fills a single LevelsField with levels 1 to MaxLevel, using the controller's progress. Start
 * injects before the first Init, and OnEnable refills only once onInit is set.
 */
#include "meta/levelmap/LevelMapFiller.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"
#include "meta/levelmap/LevelsField.h"

void LevelMapFiller::InjectFields(di::Injector& in) { in(gameLevelController); }

void LevelMapFiller::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    Init();
}

void LevelMapFiller::Init() {
    // Set before the early return, so a fill that found no controller or field is tried again at
    // the next enable.
    onInit = true;
    auto* controller = gameLevelController.get();
    auto* field = levelsField.get();
    if (!controller || !field) return;
    int maxLevel = controller->MaxLevel();
    int maxCompleted = controller->MaxCompletedLevel();
    field->InitLevelMap(controller->CurrentLevel(), 1, maxLevel, maxCompleted, maxLevel == maxCompleted ? 1 : 0);
}

/*
 * Shows one episode as locked or open by comparing the player's star total with reqStars, then has
 * its LevelsField fill the episode's range of buttons. Start injects the references before the
 * first Init; OnEnable repeats Init, but isInit holds it back until Start has run.
 */
#include "meta/levelmap/EpisodeController.h"

#include <string>

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"
#include "levels/TotalStarsCounter.h"
#include "meta/levelmap/LevelsField.h"

void EpisodeController::InjectFields(di::Injector& in) {
    in(gameLevelController);
    in(totalStarsCounter);
}

void EpisodeController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (!isInit) {
        Init();
        isInit = true;
    }
}

void EpisodeController::Init() {
    auto* totals = totalStarsCounter.get();
    // A missing counter counts as 0 stars. A total equal to reqStars is enough: with reqStars 10,
    // a total of 9 locks and 10 opens.
    bool locked = (totals ? totals->TotalStars() : 0) < reqStars;
    if (auto* go = unlockedState.get()) go->SetActive(!locked);
    if (auto* go = lockedState.get()) go->SetActive(locked);
    if (locked)
        if (auto* t = reqStarTxt.get()) t->text = std::to_string(reqStars);
    auto* controller = gameLevelController.get();
    auto* field = levelsField.get();
    if (!controller || !field) return;
    field->InitLevelMap(controller->CurrentLevel(), minLevel, maxLevel, controller->MaxCompletedLevel(),
                        controller->MaxLevelIsCompleted() ? 1 : 0);
}

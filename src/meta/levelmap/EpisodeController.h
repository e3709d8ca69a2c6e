// One episode of the map: its range of levels, shown locked until the player holds enough stars.
// The lock is only a look; the episode's buttons follow the progress either way.
#pragma once

#include "meta/levelmap/LevelsField.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Text.h"

class GameLevelController;
class TotalStarsCounter;

class EpisodeController : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<TotalStarsCounter> totalStarsCounter;
    int minLevel = 1;
    int maxLevel = 1;
    int reqStars = 0;
    engine::ObjRef<engine::GameObject> lockedState;
    engine::ObjRef<engine::GameObject> unlockedState;
    engine::ObjRef<LevelsField> levelsField;
    engine::ObjRef<engine::Text> reqStarTxt;
    bool isInit = false;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnEnable() override {
        if (isInit) Init();
    }
    void Init();

    static void Describe(engine::Fields<EpisodeController>& f) {
        f("minLevel", &EpisodeController::minLevel);
        f("maxLevel", &EpisodeController::maxLevel);
        f("reqStars", &EpisodeController::reqStars);
        f("lockedState", &EpisodeController::lockedState);
        f("unlockedState", &EpisodeController::unlockedState);
        f("levelsField", &EpisodeController::levelsField);
        f("reqStarTxt", &EpisodeController::reqStarTxt);
    }
};

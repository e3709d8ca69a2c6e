// Fills one field with every level of the game, again each time the map comes back.
#pragma once

#include "meta/levelmap/LevelsField.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameLevelController;

class LevelMapFiller : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<LevelsField> levelsField;
    bool onInit = false;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnEnable() override {
        if (onInit) Init();
    }
    void Init();

    static void Describe(engine::Fields<LevelMapFiller>& f) { f("levelsField", &LevelMapFiller::levelsField); }
};

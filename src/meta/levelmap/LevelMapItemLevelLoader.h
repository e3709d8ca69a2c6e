// Loads its item's level when the item's button is pressed, and closes the map.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

// Ties a map item's press to the level controller and the map view. It must sit on the same object
// as the LevelMapItem, which Start looks up there; the other two references are injected, so
// Describe has no fields to list.
class GameLevelController;
class LevelMapItem;
class LevelMapView;

class LevelMapItemLevelLoader : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<LevelMapItem> levelMapItem;
    engine::ObjRef<LevelMapView> levelMapView;
    engine::ObjRef<GameLevelController> gameLevelController;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override { pressed_.Reset(); }

    static void Describe(engine::Fields<LevelMapItemLevelLoader>&) {}

private:
    void ChooseButtonPressed();
    engine::Subscription pressed_;
};

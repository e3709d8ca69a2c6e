// Starts the level once both have happened, in either order: the level has loaded and the player
// has pressed Play. A new load needs a new Play.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameLevelController;

class LevelStarter : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<GameLevelController> gameLevelController;
    bool levelIsReady = false;
    bool levelIsStarted = false;
    engine::Event<> LevelStarted;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    // The same as a Play press, for scene controls.
    void StartLevel() { OnStartLevelBtnClicked(); }
    // The main menu's Play.
    void OnStartLevelBtnClicked();

    static void Describe(engine::Fields<LevelStarter>&) {}

private:
    void OnLoadStarted();
    void OnLoadFinished();
    engine::Subscription loadStarted_;
    engine::Subscription loadFinished_;
};

// Holds the level's sound still with the engine's global audio pause while no level is being
// played (won, lost, the sound switched off) and lets it go on when play goes on. Music and
// sounds that ignore the pause play through.
#pragma once

#include "framework/Interfaces/IAudioSystem.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameWinController;
class GameLooseController;
class GameLevelController;

class AudioSourceLevelDisabler : public engine::Behaviour, public di::IInjectable {
public:
    engine::ObjRef<GameWinController> gameWinController;
    engine::ObjRef<GameLooseController> gameLooseController;
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<IAudioSystem> audioSystem;

    // For designer-set content.
    void EnableAudios();
    void DisableAudios();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<AudioSourceLevelDisabler>&) {}

private:
    engine::Subscription win_, looseEnd_, reset_, muted_, unmuted_, loadFinished_;
};

// The music setting, under "music": mutes or unmutes the music channel.
#pragma once

#include "framework/Interfaces/IAudioSystem.h"
#include "meta/settings/SwitchModel.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"

class SwitchMusicModel : public SwitchModel, public di::IInjectable, public di::IDisposable {
public:
    // Doubles as the preference key, so changing it would lose the choice a player has already
    // stored.
    static constexpr const char* kKey = "music";

    engine::ObjRef<IAudioSystem> audioSystem;

    // The name picks the music channel's binding; SwitchSoundModel asks for the same interface
    // without a name.
    void InjectFields(di::Injector& in) override { in(audioSystem, "music"); }
    void LoadCurrentStateValue() override;
    void StateChanged(bool _state) override;
    void Dispose() override { audioSystem.Reset(); }

private:
    // Also sets GlobalVars::Music, which StateChanged then stores.
    void Apply(bool on);
};

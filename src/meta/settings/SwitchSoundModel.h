// The sound-effects setting, under "sound": mutes or unmutes the sound channel.
#pragma once

#include "framework/Interfaces/IAudioSystem.h"
#include "meta/settings/SwitchModel.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"

class SwitchSoundModel : public SwitchModel, public di::IInjectable, public di::IDisposable {
public:
    static constexpr const char* kKey = "sound";

    engine::ObjRef<IAudioSystem> audioSystem;

    // Unnamed on purpose of the binding: it takes the container's default IAudioSystem, not the
    // one bound as "music".
    void InjectFields(di::Injector& in) override { in(audioSystem); }
    void LoadCurrentStateValue() override;
    void StateChanged(bool _state) override;
    // Later loads and changes still keep the flag, but no longer reach a channel.
    void Dispose() override { audioSystem.Reset(); }

private:
    // Also sets GlobalVars::Sound, which StateChanged then stores.
    void Apply(bool on);
};

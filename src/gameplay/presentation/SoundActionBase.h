// What the sound actions have in common: the channel, injected when they start. Pause and resume
// silence and restore the whole channel, not one clip.
#pragma once

#include "framework/Interfaces/IAudioSystem.h"
#include "gameplay/actions/ActionBase.h"
#include "platform/di/Injectable.h"

class SoundActionBase : public ActionBase, public di::IInjectable {
public:
    IAudioSystem* audioSystem = nullptr;

    void Start() override;
    void InjectFields(di::Injector& in) override;

protected:
    // The music actions ask for the channel of this name.
    virtual const char* ChannelName() const { return ""; }
    // An action sent a command before its first frame asks for the channel then.
    IAudioSystem* Channel();
    void PauseAction() override {
        if (auto* c = Channel()) c->MuteVolume();
    }
    void ResumeAction() override {
        if (auto* c = Channel()) c->UnmuteVolume();
    }

private:
    bool injected_ = false;
};

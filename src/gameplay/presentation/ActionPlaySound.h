// A sound effect when the action's timer runs out or when it is stopped, so a looping one sounds
// only on a STOP, and then its clip loops.
#pragma once

#include <memory>

#include "gameplay/presentation/SoundActionBase.h"
#include "platform/audio/AudioClip.h"

class ActionPlaySound : public SoundActionBase {
public:
    std::shared_ptr<engine::AudioClip> audioClip;
    float volume = 1.0f;

    static void Describe(engine::Fields<ActionPlaySound>& f) {
        f.Inherit<ActionBase>();
        f("audioClip", &ActionPlaySound::audioClip);
        f("volume", &ActionPlaySound::volume);
    }

protected:
    void PlayAction() override {}
    void StopAction() override {
        if (auto* c = Channel()) c->PlaySound(audioClip, volume, loop, false);
    }
};

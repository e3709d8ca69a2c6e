// Background music on the music channel, started at once when the action plays.
#pragma once

#include <memory>

#include "gameplay/presentation/SoundActionBase.h"
#include "platform/audio/AudioClip.h"

// Hands the clip, its volume and the inherited loop flag to the music channel on play, and does
// nothing if there is no channel.
class ActionPlayBgSound : public SoundActionBase {
public:
    std::shared_ptr<engine::AudioClip> audioClip;
    float volume = 0.7f;

    static void Describe(engine::Fields<ActionPlayBgSound>& f) {
        f.Inherit<ActionBase>();
        f("audioClip", &ActionPlayBgSound::audioClip);
        f("volume", &ActionPlayBgSound::volume);
    }

protected:
    const char* ChannelName() const override { return "music"; }
    void PlayAction() override {
        if (auto* c = Channel()) c->PlayBgMusic(audioClip, volume, loop, false);
    }
    // Left empty so that the music is not cut off when the action stops.
    void StopAction() override {}
};

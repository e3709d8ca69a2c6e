// One of the game's audio channels as the player and the ads switch it: audible, switched off by
// the player, or muffled by an ad; the player's switch-off outranks a muffle, and a muffle never
// switches on a channel the player switched off.
#pragma once

#include "framework/Interfaces/IAudioSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/time/Behaviour.h"

class AudioChannel : public engine::Behaviour, public IAudioSystem {
public:
    void Mute() override;
    void Unmute() override;
    void Muffle() override;
    void UnMuffle() override;
    engine::Event<>& OnAudioSourceMuted() override { return onAudioSourceMuted; }
    engine::Event<>& OnAudioSourceUnmuted() override { return onAudioSourceUnmuted; }

    bool IsMuffle = false;
    bool isMuted = false;
    engine::Event<> onAudioSourceMuted;
    engine::Event<> onAudioSourceUnmuted;

protected:
    // The log lines of the channel switched off and on, muffled and given back.
    struct Lines {
        const char* off;
        const char* on;
        const char* muffled;
        const char* unmuffled;
    };
    // `announces`: each change raises onAudioSourceMuted or onAudioSourceUnmuted before the
    // source's volume follows.
    AudioChannel(Lines lines, bool announces) : lines_(lines), announces_(announces) {}

    virtual engine::AudioSource* Source() = 0;
    // Logs the state and brings the source's volume in line with it.
    void Apply();

private:
    Lines lines_;
    bool announces_;
};

// One audio channel of the game: the sound channel (bound unnamed) or the music channel (bound
// under "music"). The player's switches mute it; an ad on screen muffles it.
#pragma once

#include <memory>

#include "platform/core/Event.h"

namespace engine {
class AudioClip;
}

class IAudioSystem {
public:
    virtual ~IAudioSystem();

    virtual void Mute() = 0;
    virtual void PlayBgMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool ignorePause) = 0;
    virtual void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool ignorePause) = 0;
    virtual engine::Event<>& OnAudioSourceMuted() = 0;
    virtual engine::Event<>& OnAudioSourceUnmuted() = 0;
    virtual void Unmute() = 0;
    virtual void Muffle() = 0;
    virtual void UnMuffle() = 0;
    virtual void MuteVolume() = 0;
    virtual void UnmuteVolume() = 0;
};

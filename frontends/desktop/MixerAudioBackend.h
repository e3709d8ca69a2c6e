// The engine's audio back end on SDL2_mixer: every voice is a mixer channel (music is a looping
// voice like any other), clips are decoded once. Without a sound device it opens the dummy
// driver, so the game runs the same and sounds still take their time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/IAudioBackend.h"

struct Mix_Chunk;

namespace crossroads::desktop {

class MixerAudioBackend final : public engine::IAudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the mixer (SDL's audio subsystem included); nullptr when even the dummy driver fails.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    engine::VoiceId Play(const engine::AudioClip& clip, const engine::VoiceParams& params) override;
    void Stop(engine::VoiceId voice) override;
    void SetPaused(engine::VoiceId voice, bool paused) override;
    void SetVolume(engine::VoiceId voice, float volume) override;

    // The audio driver in use ("dummy" when there was no sound device).
    const std::string& driver() const { return driver_; }
    // The channel a voice still owns, or -1 once it ended or another voice took the channel.
    int ChannelOf(engine::VoiceId voice) const;
    int decodes() const { return decodes_; }

private:
    MixerAudioBackend() = default;
    Mix_Chunk* Chunk(const engine::AudioClip& clip);

    std::string driver_;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Which voice each channel plays: a stale voice id must never reach a channel's new sound.
    std::vector<engine::VoiceId> owner_ = std::vector<engine::VoiceId>(kChannels, 0);
    engine::VoiceId next_ = 1;
    int decodes_ = 0;
};

}  // namespace crossroads::desktop

// The back end without a sound device: records every request so tests and the scenario runner
// can see what was played, with the unscaled time it started at.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace engine {

class HeadlessAudioBackend final : public IAudioBackend {
public:
    struct Played {
        VoiceId voice;
        std::string clip;  // resource path
        float volume;
        float pitch;
        bool loop;
        bool oneShot;
        double time;  // unscaled seconds since the engine started
    };
    struct VoiceState {
        bool playing = true;  // false once stopped
        bool paused = false;
        float volume = 1;
    };

    VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;

    const std::vector<Played>& played() const { return played_; }
    // The state of a voice as the engine last set it; a default (stopped) one for unknown ids.
    VoiceState State(VoiceId voice) const;
    // Voices playing and not paused.
    int AudibleCount() const;
    void Clear() { played_.clear(); }

private:
    std::vector<Played> played_;
    std::unordered_map<VoiceId, VoiceState> voices_;
    VoiceId next_ = 1;
};

}  // namespace engine

// What the engine asks of whatever makes the sound: the desktop front end implements it on its
// mixer; HeadlessAudioBackend records the calls. The engine keeps time itself and stops voices
// when their clip has played, so a back end needs no end-of-sound notification.
#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;  // 0: no voice

struct VoiceParams {
    float volume = 1;  // already multiplied by the source, the one-shot scale and the listener
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts the clip; 0 when it cannot be played (the engine then treats it as not playing).
    virtual VoiceId Play(const AudioClip& clip, const VoiceParams& params) = 0;
    // Calls for a voice that has already ended must do nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Once per frame, after the engine's own audio bookkeeping.
    virtual void Update() {}
};

}  // namespace engine

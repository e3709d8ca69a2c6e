// Plays audio clips from a scene object. Settings changed while playing apply from the next frame.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed, so a clip plays for length / pitch seconds
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays `clip` each time the source is enabled
    // Keeps playing while the listener's global pause is on (interface sounds, music).
    bool ignoreListenerPause = false;

    static void Describe(Fields<AudioSource>& f) {
        f("clip", &AudioSource::clip)("volume", &AudioSource::volume)("pitch", &AudioSource::pitch);
        f("loop", &AudioSource::loop)("mute", &AudioSource::mute)("playOnAwake", &AudioSource::playOnAwake);
        f("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    }

    // Plays `clip` from its start, replacing what this source played with Play before.
    void Play();
    // Ends everything this source plays, one-shots included.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever is playing, at volume × `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // The clip started with Play is still sounding (or looping), and not paused by Pause.
    bool isPlaying() const;
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioService;
    bool paused_ = false;
};

// Where the game hears from; carries the global volume and pause.
class AudioListener : public Component {
public:
    static void Describe(Fields<AudioListener>&) {}
    static float volume();
    static void SetVolume(float volume);
    // While on, every source except those ignoring the listener pause stands still.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine

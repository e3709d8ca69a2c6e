// The engine's audio: plays sources' clips through a back end, keeps each voice's time on the
// unscaled clock (so isPlaying ends when the clip has played) and applies the listener's global
// volume and pause. The desktop front end installs its back end with SetBackend.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/IAudioBackend.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Engine.h"

namespace engine {

class AudioClip;
class AudioSource;
class HeadlessAudioBackend;

class AudioService final : public IEngineSystem {
public:
    // Without a back end it records into a HeadlessAudioBackend.
    AudioService(Engine& engine, std::unique_ptr<IAudioBackend> backend = nullptr);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The service of the current engine, made (and owned by the engine) on first use.
    static AudioService& Init(std::unique_ptr<IAudioBackend> backend = nullptr);
    static AudioService& Current();
    static bool HasCurrent();

    // Stops every voice on the old back end first.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    IAudioBackend& backend() { return *backend_; }
    // The headless back end when that is the one in use, else nullptr.
    HeadlessAudioBackend* headless();

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused);

    // For AudioSource.
    void Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool oneShot);
    void StopAll(const AudioSource& source);
    void SetSourcePaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    // Seconds into the source's main clip.
    float TimeOf(const AudioSource& source) const;

    void BeforeUpdate() override;

private:
    struct Voice {
        ObjRef<AudioSource> source;
        const AudioSource* owner;  // compared only, never followed
        std::shared_ptr<AudioClip> clip;
        VoiceId id;
        float position;
        float volumeScale;
        float appliedVolume;
        bool loop;
        bool oneShot;
        bool sourcePaused;
        bool appliedPaused;
    };
    float EffectiveVolume(const Voice& v) const;
    bool EffectivePaused(const Voice& v) const;
    void Sync(Voice& v);

    Engine& engine_;
    std::unique_ptr<IAudioBackend> backend_;
    std::vector<Voice> voices_;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    AudioService* previous_ = nullptr;
};

// Registers AudioSource and AudioListener.
void RegisterAudioTypes(ComponentRegistry& registry);

}  // namespace engine

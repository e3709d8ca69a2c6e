/*
 * Keeps the list of sounding voices and mirrors it to a back end. Start adds a voice, BeforeUpdate
 * advances its position and removes it when the clip has run out or its source is gone, and Sync
 * passes on volume and pause changes. Sources are matched by address, while their settings are
 * read through a handle that may have become null. The static pointer to the current service
 * counts only while its engine is the current one.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/time/Time.h"

namespace engine {
namespace {
AudioService* current = nullptr;
}

// The service in place before is saved in previous_ before this one takes over, and the destructor
// puts it back.
AudioService::AudioService(Engine& engine, std::unique_ptr<IAudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>()),
      previous_(current) {
    engine_.AddSystem(this);
    current = this;
}

AudioService::~AudioService() {
    // Voices are stopped here while backend_ still exists, since members are destroyed after this
    // body.
    for (auto& v : voices_) backend_->Stop(v.id);
    engine_.RemoveSystem(this);
    if (current == this) current = previous_;
}

// With a service already in place, a null back end changes nothing, while a given one replaces the
// old and ends its voices.
AudioService& AudioService::Init(std::unique_ptr<IAudioBackend> backend) {
    if (HasCurrent()) {
        if (backend) current->SetBackend(std::move(backend));
        return *current;
    }
    Engine& engine = Engine::Current();
    return engine.AdoptSystem(std::make_unique<AudioService>(engine, std::move(backend)));
}

bool AudioService::HasCurrent() {
    return current && Engine::HasCurrent() && &current->engine_ == &Engine::Current();
}

AudioService& AudioService::Current() { return HasCurrent() ? *current : Init(); }

void AudioService::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    for (auto& v : voices_) backend_->Stop(v.id);
    // Voice ids mean something only to the back end that issued them, so none may be carried over.
    voices_.clear();
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

HeadlessAudioBackend* AudioService::headless() { return dynamic_cast<HeadlessAudioBackend*>(backend_.get()); }

float AudioService::EffectiveVolume(const Voice& v) const {
    const AudioSource* s = v.source.get();
    if (!s || s->mute) return 0;
    // The clamp comes before the listener's share: volume 1 with scale 3 is cut to 1, and a
    // listener at 0.5 then makes it 0.5.
    return std::clamp(s->volume * v.volumeScale, 0.0f, 1.0f) * listenerVolume_;
}

bool AudioService::EffectivePaused(const Voice& v) const {
    const AudioSource* s = v.source.get();
    // ignoreListenerPause lifts only the listener's pause; a pause set on the source itself still
    // holds.
    return v.sourcePaused || (listenerPaused_ && !(s && s->ignoreListenerPause));
}

// The applied values remember what the back end was last told, so it is called only when something
// has changed.
void AudioService::Sync(Voice& v) {
    float volume = EffectiveVolume(v);
    if (volume != v.appliedVolume) {
        backend_->SetVolume(v.id, volume);
        v.appliedVolume = volume;
    }
    bool paused = EffectivePaused(v);
    if (paused != v.appliedPaused) {
        backend_->SetPaused(v.id, paused);
        v.appliedPaused = paused;
    }
}

void AudioService::Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                         bool oneShot) {
    if (!oneShot) {
        // A source plays one main clip: Play again starts it over.
        std::erase_if(voices_, [&](const Voice& v) {
            if (v.owner != &source || v.oneShot) return false;
            backend_->Stop(v.id);
            return true;
        });
    }
    // The main clip takes its loop setting from the source now, and one-shots never loop. Id,
    // position and applied volume start at 0 and are filled in later.
    Voice v{ObjRef<AudioSource>(&source), &source, clip, 0, 0, volumeScale, 0, !oneShot && source.loop, oneShot,
            false, false};
    VoiceParams params{EffectiveVolume(v), source.pitch, v.loop, oneShot};
    v.id = backend_->Play(*clip, params);
    // Id 0 means the back end could not play the clip, so no voice is kept and IsPlaying stays
    // false.
    if (v.id == 0) return;
    v.appliedVolume = params.volume;
    // VoiceParams has no pause flag, so a voice started under the listener's pause is paused
    // straight after Play.
    if (EffectivePaused(v)) {
        backend_->SetPaused(v.id, true);
        v.appliedPaused = true;
    }
    voices_.push_back(std::move(v));
}

void AudioService::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.owner != &source) return false;
        backend_->Stop(v.id);
        return true;
    });
}

void AudioService::SetSourcePaused(const AudioSource& source, bool paused) {
    for (auto& v : voices_)
        if (v.owner == &source) {
            v.sourcePaused = paused;
            Sync(v);
        }
}

// A paused voice stays in the list and still counts here; AudioSource::isPlaying adds the pause
// check.
bool AudioService::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == &source && !v.oneShot; });
}

float AudioService::TimeOf(const AudioSource& source) const {
    for (auto& v : voices_)
        if (v.owner == &source && !v.oneShot) return v.position;
    return 0;
}

void AudioService::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (auto& v : voices_) Sync(v);
}

void AudioService::SetListenerPaused(bool paused) {
    listenerPaused_ = paused;
    for (auto& v : voices_) Sync(v);
}

void AudioService::BeforeUpdate() {
    float dt = Time::unscaledDeltaTime();
    std::erase_if(voices_, [&](Voice& v) {
        AudioSource* s = v.source.get();
        if (!s) {
            backend_->Stop(v.id);
            return true;
        }
        Sync(v);
        if (v.appliedPaused) return false;
        // Pitch scales the clock: at pitch 2 a 1-second clip ends after 0.5 seconds. A negative
        // pitch counts as 0 and holds the position.
        v.position += dt * std::max(s->pitch, 0.0f);
        float length = v.clip->length();
        if (v.loop) {
            // Position 2.5 in a 2-second loop wraps to 0.5. An unknown length of 0 is left out
            // because fmod by 0 gives NaN.
            if (length > 0) v.position = std::fmod(v.position, length);
            return false;
        }
        if (v.position >= length) {
            backend_->Stop(v.id);
            return true;
        }
        return false;
    });
    backend_->Update();
}

void RegisterAudioTypes(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine

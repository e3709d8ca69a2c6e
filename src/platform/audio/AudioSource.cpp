/*
 * Component side of the audio: sources and the listener hold no playback state beyond a pause flag
 * and forward their calls to the current AudioService. Calls that start or change something create
 * the service if needed, while Stop and the source's queries check HasCurrent first.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"

namespace engine {

void AudioSource::Play() {
    if (!clip) return;
    paused_ = false;
    AudioService::Current().Start(*this, clip, 1, false);
}

void AudioSource::Stop() {
    paused_ = false;
    // OnDisable and OnDestroy come through here, and the check keeps them from creating a service
    // just to stop nothing.
    if (AudioService::HasCurrent()) AudioService::Current().StopAll(*this);
}

void AudioSource::Pause() {
    paused_ = true;
    AudioService::Current().SetSourcePaused(*this, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    AudioService::Current().SetSourcePaused(*this, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioService::Current().Start(*this, oneShot, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    // The service still lists a paused voice as playing, so the source's own flag has to be tested
    // too.
    return !paused_ && AudioService::HasCurrent() && AudioService::Current().IsPlaying(*this);
}

float AudioSource::time() const { return AudioService::HasCurrent() ? AudioService::Current().TimeOf(*this) : 0; }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

float AudioListener::volume() { return AudioService::Current().listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioService::Current().SetListenerVolume(volume); }
bool AudioListener::pause() { return AudioService::Current().listenerPaused(); }
void AudioListener::SetPause(bool paused) { AudioService::Current().SetListenerPaused(paused); }

}  // namespace engine

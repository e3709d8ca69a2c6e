/*
 * Ties the shared switching logic to real engine sources. Source() gives the base class the object
 * whose volume Apply sets, and the play calls configure that same object. A play request made
 * while its channel is muted is dropped, not queued.
 */
#include "services/audio/AudioChannels.h"

void MusicAudioSystem::Start() {
    // Music plays on while the level's sound stands still under the global pause.
    if (auto* s = bgMusicAudioSource.get()) s->ignoreListenerPause = true;
}

engine::AudioSource* MusicAudioSystem::Source() { return bgMusicAudioSource.get(); }

void MusicAudioSystem::MuteVolume() {
    if (auto* s = bgMusicAudioSource.get()) currentBgVolume = s->volume;
    isMuted = true;
    Apply();
}

void MusicAudioSystem::UnmuteVolume() {
    if (auto* s = bgMusicAudioSource.get()) s->volume = currentBgVolume;
    isMuted = false;
    Apply();
}

void MusicAudioSystem::PlayBgMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool) {
    // Starting a track sets the source's volume, so without this check a clip played at 0.6 would
    // be heard on a muted channel.
    if (isMuted) return;
    auto* s = bgMusicAudioSource.get();
    if (!s) return;
    s->clip = clip;
    s->volume = volume;
    s->loop = loop;
    s->Play();
}

engine::AudioSource* SoundAudioSystem::Source() { return soundAudioSource.get(); }

void SoundAudioSystem::MuteVolume() {
    engine::AudioListener::SetVolume(0);
    isMuted = true;
    Apply();
}

void SoundAudioSystem::UnmuteVolume() {
    engine::AudioListener::SetVolume(1);
    isMuted = false;
    Apply();
}

void SoundAudioSystem::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop,
                                 bool ignorePause) {
    if (isMuted) return;
    auto* s = soundAudioSource.get();
    if (!s || !clip) return;
    s->clip = clip;
    s->volume = volume;
    s->loop = loop;
    // Set on every call because all effects share this source; otherwise a sound would inherit the
    // previous caller's choice.
    s->ignoreListenerPause = ignorePause;
    s->PlayOneShot(clip);
}

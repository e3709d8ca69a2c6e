#include "services/audio/AudioChannels.h"

#include "platform/core/Log.h"

// ---- music

void MusicAudioSystem::Start() {
    // Music plays on while the level's sound stands still under the global pause.
    if (auto* s = bgMusicAudioSource.get()) s->ignoreListenerPause = true;
}

void MusicAudioSystem::Apply() {
    engine::Log::Debug(isMuted ? "Музыка выключена" : "Музыка включена");
    if (auto* s = bgMusicAudioSource.get()) s->volume = isMuted ? 0.0f : 1.0f;
}

void MusicAudioSystem::Mute() {
    // The player's own switch-off outranks an ad's muffle: the ad's end must not undo it.
    isMuted = true;
    IsMuffle = false;
    Apply();
}

void MusicAudioSystem::Unmute() {
    isMuted = false;
    Apply();
}

void MusicAudioSystem::Muffle() {
    if (isMuted || IsMuffle) return;
    engine::Log::Debug("Музыка заглушена");
    IsMuffle = true;
    isMuted = true;
    Apply();
}

void MusicAudioSystem::UnMuffle() {
    if (!(isMuted && IsMuffle)) return;
    engine::Log::Debug("Музыка разглушена");
    IsMuffle = false;
    isMuted = false;
    Apply();
}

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
    if (isMuted) return;
    auto* s = bgMusicAudioSource.get();
    if (!s) return;
    s->clip = clip;
    s->volume = volume;
    s->loop = loop;
    s->Play();
}

// ---- sound

void SoundAudioSystem::Apply() {
    if (isMuted) {
        engine::Log::Debug("Звук выключен");
        onAudioSourceMuted.Invoke();
    } else {
        engine::Log::Debug("Звук включен");
        onAudioSourceUnmuted.Invoke();
    }
    if (auto* s = soundAudioSource.get()) s->volume = isMuted ? 0.0f : 1.0f;
}

void SoundAudioSystem::Mute() {
    // The player's own switch-off outranks an ad's muffle: the ad's end must not undo it.
    isMuted = true;
    IsMuffle = false;
    Apply();
}

void SoundAudioSystem::Unmute() {
    isMuted = false;
    Apply();
}

void SoundAudioSystem::Muffle() {
    if (isMuted || IsMuffle) return;
    engine::Log::Debug("Звук заглушен");
    IsMuffle = true;
    isMuted = true;
    Apply();
}

void SoundAudioSystem::UnMuffle() {
    if (!(isMuted && IsMuffle)) return;
    engine::Log::Debug("Звук разглушен");
    IsMuffle = false;
    isMuted = false;
    Apply();
}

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
    s->ignoreListenerPause = ignorePause;
    s->PlayOneShot(clip);
}

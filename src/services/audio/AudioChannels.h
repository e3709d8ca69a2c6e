// The game's two audio channels on engine audio sources: one looping background track (music)
// and one-shot effects (sound). Each is audible, switched off by the player, or muffled by an ad;
// a muffle never switches on a channel the player switched off.
#pragma once

#include "framework/Interfaces/IAudioSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class MusicAudioSystem : public engine::Behaviour, public IAudioSystem {
public:
    void Start() override;

    void Mute() override;
    void PlayBgMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool ignorePause) override;
    void PlaySound(const std::shared_ptr<engine::AudioClip>&, float, bool, bool) override {}
    engine::Event<>& OnAudioSourceMuted() override { return onAudioSourceMuted; }
    engine::Event<>& OnAudioSourceUnmuted() override { return onAudioSourceUnmuted; }
    void Unmute() override;
    void Muffle() override;
    void UnMuffle() override;
    void MuteVolume() override;
    void UnmuteVolume() override;

    static void Describe(engine::Fields<MusicAudioSystem>& f) { f("bgMusicAudioSource", &MusicAudioSystem::bgMusicAudioSource); }

    engine::ObjRef<engine::AudioSource> bgMusicAudioSource;
    float currentBgVolume = 0;
    bool IsMuffle = false;
    bool isMuted = false;
    engine::Event<> onAudioSourceMuted;
    engine::Event<> onAudioSourceUnmuted;

private:
    void Apply();
};

class SoundAudioSystem : public engine::Behaviour, public IAudioSystem {
public:
    void Mute() override;
    void PlayBgMusic(const std::shared_ptr<engine::AudioClip>&, float, bool, bool) override {}
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool ignorePause) override;
    engine::Event<>& OnAudioSourceMuted() override { return onAudioSourceMuted; }
    engine::Event<>& OnAudioSourceUnmuted() override { return onAudioSourceUnmuted; }
    void Unmute() override;
    void Muffle() override;
    void UnMuffle() override;
    void MuteVolume() override;
    void UnmuteVolume() override;

    static void Describe(engine::Fields<SoundAudioSystem>& f) { f("soundAudioSource", &SoundAudioSystem::soundAudioSource); }

    engine::ObjRef<engine::AudioSource> soundAudioSource;
    float currentSoundVloume = 0;
    bool IsMuffle = false;
    bool isMuted = false;
    engine::Event<> onAudioSourceMuted;
    engine::Event<> onAudioSourceUnmuted;

private:
    void Apply();
};

// The game's two audio channels on engine audio sources: one looping background track (music)
// and one-shot effects (sound).
#pragma once

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "services/audio/AudioChannel.h"

// Gives each channel what the shared base needs: its log lines, whether it announces changes and,
// through Source(), the engine source to drive. Each channel implements one of the two play calls
// and leaves the other empty, so a request sent to the wrong channel does nothing.
class MusicAudioSystem : public AudioChannel {
public:
    // The strings follow the order of Lines: off, on, muffled, given back. With false, music
    // changes raise neither event, so a subscriber to them hears nothing from Apply.
    MusicAudioSystem() : AudioChannel({"Музыка выключена", "Музыка включена", "Музыка заглушена", "Музыка разглушена"}, false) {}

    void Start() override;

    void PlayBgMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool ignorePause) override;
    void PlaySound(const std::shared_ptr<engine::AudioClip>&, float, bool, bool) override {}
    void MuteVolume() override;
    void UnmuteVolume() override;

    static void Describe(engine::Fields<MusicAudioSystem>& f) { f("bgMusicAudioSource", &MusicAudioSystem::bgMusicAudioSource); }

    engine::ObjRef<engine::AudioSource> bgMusicAudioSource;
    float currentBgVolume = 0;

private:
    engine::AudioSource* Source() override;
};

class SoundAudioSystem : public AudioChannel {
public:
    // With true, each Apply raises an event even if the state did not change: two Mute calls in a
    // row raise onAudioSourceMuted twice.
    SoundAudioSystem() : AudioChannel({"Звук выключен", "Звук включен", "Звук заглушен", "Звук разглушен"}, true) {}

    void PlayBgMusic(const std::shared_ptr<engine::AudioClip>&, float, bool, bool) override {}
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, bool loop, bool ignorePause) override;
    void MuteVolume() override;
    void UnmuteVolume() override;

    static void Describe(engine::Fields<SoundAudioSystem>& f) { f("soundAudioSource", &SoundAudioSystem::soundAudioSource); }

    engine::ObjRef<engine::AudioSource> soundAudioSource;
    float currentSoundVloume = 0;

private:
    engine::AudioSource* Source() override;
};

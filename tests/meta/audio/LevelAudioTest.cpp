// The level's audio reactions on the real win and lose flows and audio channels: the global
// audio pause around wins, losses, resumes, the sound switch and level loads; and the background
// track of the "bg_sound" / "yes" test group.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../../gameplay/flow/FlowScene.h"
#include "meta/audio/AudioSourceLevelDisabler.h"
#include "meta/audio/BGSoundStartPlayeer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "services/audio/AudioChannels.h"
#include "services/audio/Vibration.h"

using namespace flowtest;

namespace {

// The flows with the game scene's two channels on engine audio sources, and the two reactions.
struct AudioScene : FlowScene {
    engine::AudioService& audio = engine::AudioService::Init();
    SoundAudioSystem* sound = nullptr;
    MusicAudioSystem* music = nullptr;
    engine::AudioSource* musicSource = nullptr;
    std::shared_ptr<engine::AudioClip> track = engine::AudioClip::Create("Audio/music_loop", 8);

    explicit AudioScene(int level = 2) : FlowScene(level) {
        // The scene's two channels are the ones the flows already hold, on engine audio sources.
        sound = menu.sound;
        auto* soundSource = &sound->gameObject().AddComponent<engine::AudioSource>();
        soundSource->playOnAwake = false;
        sound->soundAudioSource = soundSource;
        music = menu.music;
        musicSource = &music->gameObject().AddComponent<engine::AudioSource>();
        musicSource->playOnAwake = false;
        // What the channel does to its source when it awakes with one, as it does in the scene.
        musicSource->ignoreListenerPause = true;
        music->bgMusicAudioSource = musicSource;
        GlobalVars::Sound = 1;
    }
    ~AudioScene() { GlobalVars::Sound = 1; }

    void AddDisabler() {
        Obj("LevelAudio").AddComponent<AudioSourceLevelDisabler>();
        Frames(1);
    }
    BGSoundStartPlayeer& AddTrackPlayer() {
        auto& player = Obj("BGSound").AddComponent<BGSoundStartPlayeer>();
        player.bgClip = track;
        Frames(1);
        return player;
    }
    void Remote(const std::string& test, const std::string& variant) {
        layers->product().ApplyRemoteConfiguration(test, variant);
    }
    bool TrackPlays() const { return musicSource->isPlaying() && musicSource->clip == track; }
    bool Paused() const { return engine::AudioListener::pause(); }
};

struct PauseCase {
    const char* name;
    bool pausedBefore;
    std::function<void(AudioScene&)> act;
    bool pausedAfter;
};
class GlobalPause : public testing::TestWithParam<PauseCase> {};

TEST_P(GlobalPause, FollowsTheLevelsEvents) {
    AudioScene s;
    s.AddDisabler();
    engine::AudioListener::SetPause(GetParam().pausedBefore);
    GetParam().act(s);
    EXPECT_EQ(s.Paused(), GetParam().pausedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Events, GlobalPause,
    testing::Values(
        PauseCase{"Win", false, [](AudioScene& s) { s.win->WinGame(); }, true},
        // Only the end of the lose sequence stops the sound: its first stage still plays it.
        PauseCase{"LossFirstStage", false, [](AudioScene& s) { s.loose->SetLooseState(); }, false},
        PauseCase{"LossEnd", false,
                  [](AudioScene& s) {
                      s.loose->SetLooseState();
                      s.Seconds(2.0f);
                  },
                  true},
        PauseCase{"Resume", true, [](AudioScene& s) { s.loose->Reset(); }, false},
        PauseCase{"Mute", false, [](AudioScene& s) { s.sound->Mute(); }, true},
        PauseCase{"Unmute", true, [](AudioScene& s) { s.sound->Unmute(); }, false},
        PauseCase{"LoadWithSoundOff", false,
                  [](AudioScene& s) {
                      GlobalVars::Sound = 0;
                      s.levels->OnLoadFinished().Invoke();
                  },
                  true},
        PauseCase{"LoadWithSoundOn", true, [](AudioScene& s) { s.levels->OnLoadFinished().Invoke(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Muting the sound in a level stands the level's sounds still, but not the music nor a sound
// that ignores the pause.
TEST(GlobalPause, MuteStopsLevelSoundButNotMusic) {
    AudioScene s;
    s.AddDisabler();
    auto clip = engine::AudioClip::Create("Audio/step", 5);
    auto& levelSound = s.Obj("LevelSound").AddComponent<engine::AudioSource>();
    levelSound.playOnAwake = false;
    levelSound.clip = clip;
    auto& interfaceSound = s.Obj("InterfaceSound").AddComponent<engine::AudioSource>();
    interfaceSound.playOnAwake = false;
    interfaceSound.clip = clip;
    interfaceSound.ignoreListenerPause = true;
    s.Frames(1);
    levelSound.Play();
    interfaceSound.Play();
    s.music->PlayBgMusic(s.track, 1, true, false);
    s.Frames(1);
    auto* backend = s.audio.headless();
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(backend->AudibleCount(), 3);
    s.sound->Mute();
    s.Frames(1);
    EXPECT_EQ(backend->AudibleCount(), 2);
    EXPECT_TRUE(s.TrackPlays());
    s.sound->Unmute();
    s.Frames(1);
    EXPECT_EQ(backend->AudibleCount(), 3);
}

struct TrackCase {
    const char* name;
    std::pair<const char*, const char*> before;  // the test and variant when the player starts
    std::vector<std::pair<const char*, const char*>> updates;
    bool plays;
};
class BackgroundTrack : public testing::TestWithParam<TrackCase> {};

TEST_P(BackgroundTrack, OnlyInTheTestGroup) {
    AudioScene s;
    s.Remote(GetParam().before.first, GetParam().before.second);
    s.AddTrackPlayer();
    s.Seconds(1.0f);
    for (auto& [test, variant] : GetParam().updates) s.Remote(test, variant);
    EXPECT_EQ(s.TrackPlays(), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, BackgroundTrack,
    testing::Values(TrackCase{"NoTest", {"", ""}, {}, false}, TrackCase{"InTheGroup", {"bg_sound", "yes"}, {}, true},
                    TrackCase{"OtherVariant", {"bg_sound", "no"}, {}, false},
                    TrackCase{"OtherTest", {"remove_base", "yes"}, {}, false},
                    TrackCase{"VariantOfOtherTest", {"remove_base", "no"}, {{"bg_sound", "maybe"}}, false},
                    TrackCase{"UpdateIntoTheGroup", {"", ""}, {{"bg_sound", "yes"}}, true},
                    TrackCase{"LeavingTheGroupKeepsItPlaying", {"bg_sound", "yes"}, {{"", ""}, {"remove_base", "no"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first check comes half a second after the player starts; an update starts the track at
// once, on the music channel, looping at full volume.
TEST(BackgroundTrack, FirstCheckAfterHalfASecondAndUpdatesAtOnce) {
    AudioScene s;
    s.Remote("bg_sound", "yes");
    s.AddTrackPlayer();
    s.Frames(1);  // 0.25 s after the start
    EXPECT_FALSE(s.TrackPlays());
    s.Frames(1);
    EXPECT_TRUE(s.TrackPlays());
    s.musicSource->Stop();
    s.Remote("bg_sound", "yes");
    EXPECT_TRUE(s.TrackPlays()) << "an update starts the track without waiting";
    EXPECT_TRUE(s.musicSource->loop);
    EXPECT_FLOAT_EQ(s.musicSource->volume, 1.0f);
}

}  // namespace

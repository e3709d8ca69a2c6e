// The two audio channels on real engine audio sources: the mute and muffle states, what reaches
// the source, the log lines and the sound channel's events; and the channels under a real ad.
#include <gtest/gtest.h>

#include "../../platform/core/TestSupport.h"
#include "../ServicesTestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "services/ads/AppLovinAdSystem.h"
#include "services/audio/AudioChannels.h"
#include "services/audio/Vibration.h"

using namespace enginetest;

namespace {

// One audio source and one channel on the same object, for either channel type, so both can be run
// through the same rules. The fixture is declared first because the audio service and the objects
// are set up after it.
template <class Channel>
struct ChannelWorld {
    EngineFixture f;
    engine::AudioService& audio = engine::AudioService::Init();
    engine::AudioSource* source = nullptr;
    Channel* channel = nullptr;
    ChannelWorld() {
        auto& go = f.Make("Channel");
        source = &go.AddComponent<engine::AudioSource>();
        // Keeps the source from starting by itself in the frame below, so whatever plays later
        // comes from the channel.
        source->playOnAwake = false;
        channel = &go.AddComponent<Channel>();
        // The two channels name their source field differently. With if constexpr the branch not
        // taken is discarded for the given type, so a field that type lacks does not break the
        // build.
        if constexpr (std::is_same_v<Channel, MusicAudioSystem>) channel->bgMusicAudioSource = source;
        else channel->soundAudioSource = source;
        // The frame runs only after the source is assigned, because the channel sets up that
        // source when it starts.
        f.Frames(1);
    }
};

// Operations applied in order, then the flags and the source volume expected.
struct StateCase {
    const char* name;
    std::vector<std::string> ops;
    // The muffle flag is separate from the mute flag. Muffling an audible channel sets both,
    // muffling one already muted leaves this one false, and Unmute does not clear it.
    bool isMuted, isMuffle;
};

// Strings must match the method names exactly, including the capital M in "UnMuffle". Anything
// else is skipped without an error.
template <class Channel>
void Apply(Channel& c, const std::vector<std::string>& ops) {
    for (auto& op : ops) {
        if (op == "Mute") c.Mute();
        else if (op == "Unmute") c.Unmute();
        else if (op == "Muffle") c.Muffle();
        else if (op == "UnMuffle") c.UnMuffle();
    }
}

// Muffles do not nest: two followed by one UnMuffle leave the channel audible. A Mute made during
// a muffle outlasts it, so Muffle, Mute, UnMuffle ends muted with the muffle flag clear.
const std::vector<StateCase> kStates = {
    {"MuffleSilencesAnAudibleChannel", {"Muffle"}, true, true},
    {"UnMuffleBringsItBack", {"Muffle", "UnMuffle"}, false, false},
    {"MuffleNeverTouchesAChannelSwitchedOff", {"Mute", "Muffle"}, true, false},
    {"UnMuffleNeverSwitchesOnAChannelSwitchedOff", {"Mute", "Muffle", "UnMuffle"}, true, false},
    {"MuteWhileMuffledStaysOffAfterTheUnMuffle", {"Muffle", "Mute", "UnMuffle"}, true, false},
    {"UnmuteWhileMuffledLeavesTheMuffleFlag", {"Muffle", "Unmute"}, false, true},
    {"UnMuffleWithoutMuffleDoesNothing", {"UnMuffle"}, false, false},
    {"SecondMuffleDoesNothing", {"Muffle", "Muffle", "UnMuffle"}, false, false},
};

// The expected volume follows from isMuted alone. After Muffle and Unmute the muffle flag is still
// true, yet the source must be back at 1. Each case gets a fresh world, so no state carries over.
template <class Channel>
void ExpectTheRulesFollowed(const StateCase& c) {
    ChannelWorld<Channel> w;
    Apply(*w.channel, c.ops);
    EXPECT_EQ(w.channel->isMuted, c.isMuted);
    EXPECT_EQ(w.channel->IsMuffle, c.isMuffle);
    EXPECT_FLOAT_EQ(w.source->volume, c.isMuted ? 0.0f : 1.0f);
}

class MusicStates : public ::testing::TestWithParam<StateCase> {};
TEST_P(MusicStates, FollowTheMuteAndMuffleRules) { ExpectTheRulesFollowed<MusicAudioSystem>(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, MusicStates, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

// The same table runs against the sound channel, which keeps both channels to identical rules. A
// new rule added to kStates is tested on both.
class SoundStates : public ::testing::TestWithParam<StateCase> {};
TEST_P(SoundStates, FollowTheMuteAndMuffleRules) { ExpectTheRulesFollowed<SoundAudioSystem>(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, SoundStates, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MusicAudioSystem, LogsItsStatesAndRaisesNoEvents) {
    // Capturing starts before the world is built and the full list is compared below, so a
    // start-up line from the channel would also fail the test.
    LogCapture log;
    ChannelWorld<MusicAudioSystem> w;
    int events = 0;
    auto a = w.channel->onAudioSourceMuted.Subscribe([&] { ++events; });
    auto b = w.channel->onAudioSourceUnmuted.Subscribe([&] { ++events; });
    w.channel->Muffle();
    w.channel->UnMuffle();
    std::vector<std::string> lines;
    for (auto& l : log.lines) lines.push_back(l.text);
    // Muffle logs its own line first and the mute line second, and UnMuffle does the same with its
    // unmute line. That gives four lines for two calls.
    EXPECT_EQ(lines, (std::vector<std::string>{"Музыка заглушена", "Музыка выключена", "Музыка разглушена", "Музыка включена"}));
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(w.source->ignoreListenerPause) << "set when the channel starts";
}

// Each callback records the source volume at the moment it runs. It sees 1 during Mute and 0
// during Unmute, so a listener reading the volume gets the value from before the change. The six
// decimals come from std::to_string.
TEST(SoundAudioSystem, RaisesItsEventBeforeTheVolumeChanges) {
    LogCapture log;
    ChannelWorld<SoundAudioSystem> w;
    std::vector<std::string> seen;
    auto a = w.channel->onAudioSourceMuted.Subscribe([&] { seen.push_back("muted@" + std::to_string(w.source->volume)); });
    auto b = w.channel->onAudioSourceUnmuted.Subscribe([&] { seen.push_back("unmuted@" + std::to_string(w.source->volume)); });
    w.channel->Mute();
    w.channel->Unmute();
    EXPECT_EQ(seen, (std::vector<std::string>{"muted@1.000000", "unmuted@0.000000"}));
    EXPECT_TRUE(log.Contains("Звук выключен"));
    EXPECT_TRUE(log.Contains("Звук включен"));
}

TEST(AudioChannels, PlayOnAMutedChannelDoesNothingAndIsNotKeptForLater) {
    ChannelWorld<SoundAudioSystem> sound;
    auto clip = engine::AudioClip::Create("Audio/click", 0.5f);
    sound.channel->Mute();
    sound.channel->PlaySound(clip, 0.7f, false, true);
    // Unmuting and running two frames gives a postponed sound the chance to come out. The played
    // list must still be empty.
    sound.channel->Unmute();
    sound.f.Frames(2);
    EXPECT_TRUE(sound.audio.headless()->played().empty());
    // The same call on the audible channel does play, which shows that the mute caused the silence
    // before and not the clip or the arguments.
    sound.channel->PlaySound(clip, 0.7f, false, true);
    sound.f.Frames(1);
    ASSERT_EQ(sound.audio.headless()->played().size(), 1u);
    EXPECT_TRUE(sound.audio.headless()->played()[0].oneShot);
    EXPECT_TRUE(sound.source->ignoreListenerPause);
    sound.channel->PlayBgMusic(clip, 1, true, false);  // not this channel's business
    sound.f.Frames(1);
    EXPECT_EQ(sound.audio.headless()->played().size(), 1u);
}

// The music channel switched off plays no track and keeps none for later: the source keeps its
// old clip and settings, and switching the channel on again starts nothing.
TEST(MusicAudioSystem, PlayBgMusicOnAMutedChannelDoesNothingAndIsNotKeptForLater) {
    ChannelWorld<MusicAudioSystem> w;
    auto theme = engine::AudioClip::Create("Audio/theme", 30);
    w.channel->Mute();
    w.channel->PlayBgMusic(theme, 0.6f, true, false);
    // The muted call must return before it touches the source: nothing plays, no clip is assigned
    // and loop stays false although true was passed.
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_EQ(w.source->clip, nullptr);
    EXPECT_FALSE(w.source->loop);
    w.channel->Unmute();
    w.f.Frames(2);
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_TRUE(w.audio.headless()->played().empty());
    // Repeating the call unmuted proves the request itself is valid. The backend's record is read
    // after one more frame.
    w.channel->PlayBgMusic(theme, 0.6f, true, false);
    w.f.Frames(1);
    ASSERT_EQ(w.audio.headless()->played().size(), 1u);
    EXPECT_EQ(w.audio.headless()->played()[0].clip, "Audio/theme");
}

TEST(MusicAudioSystem, PlaysTheTrackWithItsSettingsAndKeepsTheVolumeAcrossMuteVolume) {
    ChannelWorld<MusicAudioSystem> w;
    auto clip = engine::AudioClip::Create("Audio/theme", 30);
    w.channel->PlayBgMusic(clip, 0.6f, true, false);
    EXPECT_TRUE(w.source->isPlaying());
    EXPECT_TRUE(w.source->loop);
    EXPECT_FLOAT_EQ(w.source->volume, 0.6f);
    w.channel->MuteVolume();
    // The track's 0.6 survives in currentBgVolume while the source itself drops to 0.
    EXPECT_FLOAT_EQ(w.channel->currentBgVolume, 0.6f);
    EXPECT_FLOAT_EQ(w.source->volume, 0.0f);
    w.channel->UnmuteVolume();
    EXPECT_FLOAT_EQ(w.source->volume, 1.0f);  // the apply after the restore wins
}

// For the sound channel MuteVolume acts on the listener, which is reached through a static call
// and not through this channel's source. The music channel's MuteVolume changes its own source
// instead.
TEST(SoundAudioSystem, MuteVolumeSilencesTheListener) {
    ChannelWorld<SoundAudioSystem> w;
    w.channel->MuteVolume();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    w.channel->UnmuteVolume();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

// The vibrate calls need no engine fixture and only have to return. The two classes differ in
// HasVibrator, true for the taptic one and false for the plain one.
TEST(Vibration, BothImplementationsAreInert) {
    TapticVibrationSystem taptic;
    VibrationSystem plain;
    taptic.LightVibrate();
    plain.HardVibrate();
    EXPECT_TRUE(taptic.HasVibrator());
    EXPECT_FALSE(plain.HasVibrator());
    EXPECT_FALSE(plain.isAndroid());
}

// The real channels under a real interstitial: music the player switched off stays off.
struct AdCase {
    const char* name;
    sdk::AdOutcome outcome;
};
class ChannelsUnderAnAd : public ::testing::TestWithParam<AdCase> {};
// Shows one interstitial with the music muted and the sound audible, then checks both channels
// during the ad and after it.
TEST_P(ChannelsUnderAnAd, MusicSwitchedOffStaysOffAndSoundComesBack) {
    servicestest::ServicesWorld w;
    engine::AudioService::Init();
    auto& go = w.f.Make("Audio");
    auto& musicSource = go.AddComponent<engine::AudioSource>();
    auto& soundSource = go.AddComponent<engine::AudioSource>();
    auto& music = w.f.Make("Music").AddComponent<MusicAudioSystem>();
    auto& sound = w.f.Make("Sound").AddComponent<SoundAudioSystem>();
    // Sources are assigned before the first frame, as the channels work on them when they start.
    music.bgMusicAudioSource = &musicSource;
    sound.soundAudioSource = &soundSource;
    auto& ads = w.f.Make("AdSystem").AddComponent<AppLovinAdSystem>();
    w.f.Frames(1);
    ads.Init();
    ads.SetupAudioSystem(&sound, &music);
    w.Seconds(1);
    // Muting has to come before the ad, so that the ad's muffle finds the music already off and
    // leaves its muffle flag false.
    music.Mute();  // the player's setting
    // The outcome is scripted ahead of the show call because it applies to the next interstitial.
    w.network().ScriptNext(sdk::AdKind::Interstitial, GetParam().outcome);
    bool answer = false;
    ads.ShowInterstetial([&](bool b) { answer = b; }, "win");
    // No frame runs between the call and this check, so the callback has to answer inside
    // ShowInterstetial. It answers true even in the case where the display later fails.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(sound.IsMuffle);
    // This false flag is what protects the player's setting: the UnMuffle after the ad does
    // nothing on a channel that was not muffled.
    EXPECT_FALSE(music.IsMuffle);
    // Five seconds let either outcome run its course, after which the sound must be back at full
    // volume and the music still at 0.
    w.Seconds(5);
    EXPECT_TRUE(music.isMuted);
    EXPECT_FLOAT_EQ(musicSource.volume, 0.0f);
    EXPECT_FALSE(sound.isMuted);
    EXPECT_FALSE(sound.IsMuffle);
    EXPECT_FLOAT_EQ(soundSource.volume, 1.0f);
}
// The failing row matters because an ad that never appears must still give the sound back, and not
// leave it muffled.
INSTANTIATE_TEST_SUITE_P(Outcomes, ChannelsUnderAnAd,
                         ::testing::Values(AdCase{"Shown", sdk::AdOutcome::Shown},
                                           AdCase{"DisplayFailed", sdk::AdOutcome::DisplayFail}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

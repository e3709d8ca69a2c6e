// The mixer back end on a machine without a sound card: it falls back to the dummy driver, plays
// the game's WAV files on channels, and a voice id that has ended never reaches a newer sound.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "MixerAudioBackend.h"
#include "SdlTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Engine.h"

namespace {

using crossroads::desktop::MixerAudioBackend;

class MixerAudioBackendTest : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests use the back end and
    // both clips without checking them for null.
    void SetUp() override {
        backend = MixerAudioBackend::Open();
        ASSERT_TRUE(backend) << "the mixer opens, on the dummy driver when there is no device";
        click = engine::AudioClip::Load("Audio/click");
        music = engine::AudioClip::Load("Audio/music_loop");
        ASSERT_TRUE(click && music) << "the art script's sounds are in content/Audio";
    }
    // Declared first, so it exists before SetUp loads the clips by their content-relative names,
    // and it is destroyed after the clips and the back end.
    engine::Engine engine{{crossroads::desktop::test::ContentDir()}};
    std::unique_ptr<MixerAudioBackend> backend;
    std::shared_ptr<engine::AudioClip> click, music;
};

TEST_F(MixerAudioBackendTest, PlaysOnAChannelUntilStopped) {
    engine::VoiceId voice = backend->Play(*music, {0.5f, 1, true, false});
    ASSERT_NE(voice, 0u);
    int channel = backend->ChannelOf(voice);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    // A volume of -1 asks SDL_mixer for the current value without changing it. The 0.5 given to
    // Play must arrive as half of MIX_MAX_VOLUME, 64 of 128.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    backend->SetVolume(voice, 1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    backend->Stop(voice);
    // Stopping has to do both: the voice id no longer maps to a channel, and the channel itself
    // falls silent.
    EXPECT_EQ(backend->ChannelOf(voice), -1);
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(MixerAudioBackendTest, PauseHoldsTheChannel) {
    engine::VoiceId voice = backend->Play(*music, {1, 1, true, false});
    int channel = backend->ChannelOf(voice);
    backend->SetPaused(voice, true);
    EXPECT_TRUE(Mix_Paused(channel));
    // SDL_mixer counts a paused channel as still playing, so it isn't handed to another sound and
    // the voice can resume on it.
    EXPECT_EQ(backend->ChannelOf(voice), channel) << "a paused voice keeps its channel";
    backend->SetPaused(voice, false);
    EXPECT_FALSE(Mix_Paused(channel));
}

TEST_F(MixerAudioBackendTest, StaleVoiceNeverStopsTheChannelsNewSound) {
    engine::VoiceId first = backend->Play(*click, {1, 1, false, true});
    int channel = backend->ChannelOf(first);
    // Halted through SDL_mixer, not through Stop, so the back end is never told by its caller that
    // this voice is over.
    Mix_HaltChannel(channel);  // the click has played out
    engine::VoiceId second = backend->Play(*music, {1, 1, true, false});
    // The rest depends on this: on a different channel, the stale calls below could not touch the
    // new sound and the checks would pass for nothing.
    ASSERT_EQ(backend->ChannelOf(second), channel) << "the freed channel is taken again";
    // Each stale call would leave its own trace on the shared channel if it got through: halted,
    // volume 0 or paused. The three checks after them look for exactly those.
    backend->Stop(first);
    backend->SetVolume(first, 0);
    backend->SetPaused(first, true);
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_FALSE(Mix_Paused(channel));
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}

TEST_F(MixerAudioBackendTest, ClipsAreDecodedOnceAndUnplayableOnesRefused) {
    backend->Play(*click, {1, 1, false, true});
    backend->Play(*click, {1, 1, false, true});
    // Two plays of the same clip cost one decode, so the second play reuses the first one's
    // samples.
    EXPECT_EQ(backend->decodes(), 1);
    auto generated = engine::AudioClip::Create("Audio/generated", 1.0f);
    EXPECT_EQ(backend->Play(*generated, {}), 0u) << "a clip with no file cannot be played";
}

TEST_F(MixerAudioBackendTest, EveryChannelBusyRefusesTheVoice) {
    // Takes every channel with music, each with a real voice id. The next Play must then return 0,
    // the id for a refused voice, and not take over a channel in use.
    for (int i = 0; i < MixerAudioBackend::kChannels; ++i) ASSERT_NE(backend->Play(*music, {1, 1, true, false}), 0u);
    EXPECT_EQ(backend->Play(*click, {1, 1, false, true}), 0u);
}

}  // namespace

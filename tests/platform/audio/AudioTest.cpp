/*
 * Checks audio clips, sources and the listener without sound hardware, by looking at what a
 * headless backend recorded. Helpers write small silent WAV files whose lengths are known exactly,
 * and AudioFixture builds an Engine over them and starts the audio service. Tests then start
 * sources, step frames and compare the source's own view with the backend's voices. The list from
 * played() is in order of starting, so its indexes depend on the order of the Play and PlayOneShot
 * calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/World.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes the low byte first whatever the machine's byte order, as RIFF requires: 16 becomes 10 00
// 00 00 in hex.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

// A PCM WAV file of silence; `extra` puts an odd-sized chunk before the data, as editors do.
void WriteWav(const fs::path& file, int rate, int channels, int bits, int frames, bool extra) {
    // The body is built before the outer header because that header holds its size. For click.wav
    // this is 4 + 24 + 8 + 8000 = 8036 bytes, not counting "RIFF" and the size field itself.
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, 16);
    Put16(body, 1);
    Put16(body, static_cast<std::uint16_t>(channels));
    Put32(body, static_cast<std::uint32_t>(rate));
    // Bytes per second, the divisor for the clip's length: music.wav has 8000 * 2 * 16 / 8 =
    // 32000, and its 64000 data bytes last 2 s.
    Put32(body, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(body, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(body, static_cast<std::uint16_t>(bits));
    if (extra) {
        body += "LIST";
        // The stated size is 5 although 6 bytes follow, since RIFF does not count the padding. A
        // reader that skips only 5 bytes lands one short of "data".
        Put32(body, 5);
        body += "abcde";
        body.push_back('\0');  // padding to an even size
    }
    body += "data";
    std::uint32_t bytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
    Put32(body, bytes);
    body.append(bytes, '\0');
    std::string file_ = "RIFF";
    Put32(file_, static_cast<std::uint32_t>(body.size()));
    file_ += body;
    fs::create_directories(file.parent_path());
    // Binary mode keeps bytes that happen to equal a line end from being translated on some
    // platforms.
    std::ofstream(file, std::ios::binary) << file_;
}

struct AudioFixture : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("crossroads-audio-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    AudioService* audio = nullptr;
    HeadlessAudioBackend* backend = nullptr;
    AudioFixture() {
        WriteWav(root / "Audio/click.wav", 8000, 1, 16, 4000, false);  // 0.5 s
        WriteWav(root / "Audio/music.wav", 8000, 2, 16, 16000, true);  // 2 s
        engine = std::make_unique<Engine>(std::vector<fs::path>{root});
        auto& scene = engine->world().CreateScene("Test");
        engine->world().CompleteLoad(scene);
        // Started after the engine and its scene exist; `audio` and `backend` are plain pointers
        // that the fixture does not own.
        audio = &AudioService::Init();
        backend = audio->headless();
    }
    ~AudioFixture() override {
        engine.reset();
        fs::remove_all(root);
    }
    // Makes a source that is ready but silent. The object stays inactive while it is set up,
    // because playOnAwake is on by default and would act as soon as the source is enabled.
    AudioSource& Source(const std::string& name, const std::string& clip = "Audio/click") {
        auto& go = engine->world().CreateGameObject(name);
        go.SetActive(false);
        auto& s = go.AddComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = AudioClip::Load(clip);
        go.SetActive(true);
        return s;
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
};

struct WavCase {
    const char* name;
    int rate, channels, bits, frames;
    bool extra;
    float seconds;
};

class WavLength : public AudioFixture, public ::testing::WithParamInterface<WavCase> {};

// The length comes from the header: data bytes over bytes per second, whatever chunks come first.
TEST_P(WavLength, IsReadFromTheHeader) {
    const WavCase& c = GetParam();
    // Written after the engine was built, so loading has to look at the folder at the time of the
    // call.
    WriteWav(root / "Audio/case.wav", c.rate, c.channels, c.bits, c.frames, c.extra);
    auto clip = AudioClip::Load("Audio/case");
    ASSERT_TRUE(clip);
    // Stereo8 holds 44100 * 2 = 88200 bytes at 44100 bytes a second, which is 2 s; ListChunkFirst
    // holds 4000 bytes at 16000 a second, which is 0.25 s.
    EXPECT_FLOAT_EQ(clip->length(), c.seconds);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->path(), "Audio/case");
}

INSTANTIATE_TEST_SUITE_P(Formats, WavLength,
                         ::testing::Values(WavCase{"Mono16", 44100, 1, 16, 22050, false, 0.5f},
                                           WavCase{"Stereo8", 22050, 2, 8, 44100, false, 2.0f},
                                           WavCase{"ListChunkFirst", 8000, 1, 16, 2000, true, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFixture, MissingAndDamagedClipsAreToldApart) {
    // A missing file gives null, while a file that exists but cannot be read as WAV throws.
    EXPECT_EQ(AudioClip::Load("Audio/none"), nullptr);
    std::ofstream(root / "Audio/bad.wav") << "not a wave file at all";
    EXPECT_THROW(AudioClip::Load("Audio/bad"), FieldError);
    EXPECT_EQ(AudioClip::Load("Audio/click"), AudioClip::Load("Audio/click")) << "one clip per file";
}

TEST_F(AudioFixture, AClipFieldReadsAResourcePath) {
    auto& s = Source("S");
    LoadContext ctx(&engine->resources());
    FieldsOf<AudioSource>().Find("clip")->read(&s, json("Audio/music"), ctx);
    ASSERT_TRUE(s.clip);
    EXPECT_FLOAT_EQ(s.clip->length(), 2.0f);
    // Unlike Load, which returns null here, reading a field with a missing path is an error.
    EXPECT_THROW(FieldsOf<AudioSource>().Find("clip")->read(&s, json("Audio/none"), ctx), FieldError);
    SaveContext save(&engine->resources());
    // The clip is saved as the path it was read from, without folder root or extension.
    EXPECT_EQ(FieldsOf<AudioSource>().Find("clip")->write(&s, save), json("Audio/music"));
}

// Play is recorded with its settings; the source plays for the clip's length on the unscaled
// clock, so a time scale of 0 does not hold sounds.
TEST_F(AudioFixture, PlayLastsTheClipLengthInUnscaledTime) {
    auto& s = Source("S");
    s.volume = 0.5f;
    AudioListener::SetVolume(0.8f);
    s.Play();
    ASSERT_EQ(backend->played().size(), 1u);
    EXPECT_EQ(backend->played()[0].clip, "Audio/click");
    // The voice gets the product of source and listener volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(backend->played()[0].volume, 0.4f);
    EXPECT_FALSE(backend->played()[0].loop);
    EXPECT_FALSE(backend->played()[0].oneShot);
    Time::SetTimeScale(0);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(s.isPlaying());
    // 31 frames are about 0.517 s, just past the 0.5 s clip.
    Frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(backend->State(backend->played()[0].voice).playing);
}

TEST_F(AudioFixture, LoopingSourcesPlayOnUntilStopped) {
    auto& s = Source("S");
    s.loop = true;
    s.Play();
    // Two seconds, four times the clip's length.
    Frames(120);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(backend->played()[0].loop);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(backend->AudibleCount(), 0);
}

TEST_F(AudioFixture, OneShotsPlayOverTheMainClipWithTheirOwnScale) {
    auto& s = Source("S", "Audio/music");
    s.volume = 0.5f;
    s.Play();
    s.PlayOneShot(AudioClip::Load("Audio/click"), 0.5f);
    s.PlayOneShot(AudioClip::Load("Audio/click"));
    ASSERT_EQ(backend->played().size(), 3u);
    EXPECT_TRUE(backend->played()[1].oneShot);
    // The source's volume still applies to one-shots: 0.5 * 0.5 = 0.25, and 0.5 alone when no
    // scale is given.
    EXPECT_FLOAT_EQ(backend->played()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(backend->played()[2].volume, 0.5f);
    EXPECT_EQ(backend->AudibleCount(), 3);
    Frames(40);  // the one-shots (0.5 s) have ended, the music (2 s) goes on
    EXPECT_EQ(backend->AudibleCount(), 1);
    EXPECT_TRUE(s.isPlaying());
}

// The global pause holds every source but those that ignore it; held ones keep their place.
TEST_F(AudioFixture, ListenerPauseHoldsAllButTheSourcesThatIgnoreIt) {
    auto& level = Source("Level");
    auto& ui = Source("Ui");
    ui.ignoreListenerPause = true;
    level.Play();
    ui.Play();
    Frames(6);
    AudioListener::SetPause(true);
    // Voices are matched by starting order: level was played first, ui second.
    VoiceId levelVoice = backend->played()[0].voice, uiVoice = backend->played()[1].voice;
    EXPECT_TRUE(backend->State(levelVoice).paused);
    EXPECT_FALSE(backend->State(uiVoice).paused);
    // One second is twice the clip's length, so the unpaused ui source runs out while level stays
    // at 0.1 s.
    Frames(60);
    EXPECT_TRUE(level.isPlaying()) << "paused sounds do not run out";
    EXPECT_FALSE(ui.isPlaying());
    EXPECT_NEAR(level.time(), 0.1f, 1e-3f);
    // A sound started during the pause starts held.
    auto& late = Source("Late");
    late.PlayOneShot(AudioClip::Load("Audio/click"));
    EXPECT_TRUE(backend->State(backend->played()[2].voice).paused);
    AudioListener::SetPause(false);
    EXPECT_FALSE(backend->State(levelVoice).paused);
    // Level has 0.4 s left after the pause, and these 30 frames cover 0.5 s.
    Frames(30);
    EXPECT_FALSE(level.isPlaying());
}

TEST_F(AudioFixture, VolumeMuteAndListenerVolumeReachPlayingVoices) {
    auto& s = Source("S", "Audio/music");
    s.Play();
    VoiceId v = backend->played()[0].voice;
    AudioListener::SetVolume(0);
    // The listener's volume reaches the voice at once, whereas the source's volume and mute below
    // are plain fields that are checked after a frame.
    EXPECT_FLOAT_EQ(backend->State(v).volume, 0);
    AudioListener::SetVolume(1);
    s.volume = 0.3f;
    Frames(1);
    EXPECT_FLOAT_EQ(backend->State(v).volume, 0.3f);
    s.mute = true;
    Frames(1);
    EXPECT_FLOAT_EQ(backend->State(v).volume, 0);
}

TEST_F(AudioFixture, PauseAndUnPauseOfOneSource) {
    auto& s = Source("S");
    s.Play();
    Frames(6);
    s.Pause();
    // A source paused by its own Pause reports that it is not playing, while one held by the
    // listener's pause still reports that it is.
    EXPECT_FALSE(s.isPlaying());
    Frames(60);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
}

TEST_F(AudioFixture, PlayOnAwakePlaysWhenEnabledAndDisablingOrDestroyingStops) {
    auto& go = engine->world().CreateGameObject("Auto");
    go.SetActive(false);
    auto& s = go.AddComponent<AudioSource>();
    s.clip = AudioClip::Load("Audio/music");
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    go.SetActive(false);
    EXPECT_EQ(backend->AudibleCount(), 0);
    go.SetActive(true);
    // Enabling again starts a new voice from a second play instead of resuming the stopped one.
    EXPECT_EQ(backend->played().size(), 2u);
    World::Destroy(&go);
    // Two frames are far too few for the 2 s clip to end by itself, so the silence comes from the
    // destruction.
    Frames(2);
    EXPECT_EQ(backend->AudibleCount(), 0);
}

}  // namespace

// A sound file as a resource: "Audio/click" is content/Audio/click.wav. Only the header is read
// (format and length); decoding is the audio back end's business.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/FieldCodec.h"

namespace engine {

class AudioClip {
public:
    // The clip at a resource path (a .wav, .ogg or .mp3 file), shared while anyone holds it;
    // nullptr when there is no such file. A damaged WAV header throws FieldError.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // A clip with no file behind it (generated sounds, tests).
    static std::shared_ptr<AudioClip> Create(std::string path, float lengthSeconds, int frequency = 44100,
                                             int channels = 1);

    const std::string& path() const { return path_; }
    const std::filesystem::path& filePath() const { return filePath_; }
    // Seconds; 0 when the format's length is not known without decoding.
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // Reads format and length from a RIFF/WAVE file; false when it is not one.
    static bool ReadWavHeader(const std::filesystem::path& file, float& length, int& frequency, int& channels);

private:
    std::string path_;
    std::filesystem::path filePath_;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
};

// Scene files name a clip by its resource path.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Read(const json& j, std::shared_ptr<AudioClip>& v, LoadContext& ctx);
    static json Write(const std::shared_ptr<AudioClip>& v, SaveContext&) { return v ? json(v->path()) : json(nullptr); }
};

}  // namespace engine

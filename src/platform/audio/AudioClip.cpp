/*
 * Finds sound files by resource path and hands out shared clips that carry their format and
 * length. Load tries the known extensions, asks the cache, and reads the header only for a WAV
 * file not held by anyone; the field codec calls Load when a scene names a clip. The cache holds
 * weak pointers, so it never keeps a clip alive by itself.
 */
#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace engine {
namespace {

// Assembles little-endian bytes: 44 AC 00 00 in hex gives 0xAC44, which is 44100. The top byte is
// cast before the shift so that it cannot run into the sign bit of an int.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Clips are immutable, so every field naming the same file shares one.
std::map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

// Walks the chunks after the 12-byte RIFF header until it meets "data", whose size gives the
// length without reading any samples. The output values may already be partly set when it returns
// false.
bool AudioClip::ReadWavHeader(const std::filesystem::path& file, float& length, int& frequency, int& channels) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return false;
    if (std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
        return false;
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    unsigned char header[8];
    while (in.read(reinterpret_cast<char*>(header), 8)) {
        std::string_view id(reinterpret_cast<char*>(header), 4);
        std::uint32_t size = U32(header + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), 16)) return false;
            channels = U16(fmt.data() + 2);
            frequency = static_cast<int>(U32(fmt.data() + 4));
            byteRate = U32(fmt.data() + 8);
            haveFormat = true;
            // Skips what is left of the format chunk: a size of 18 leaves 2 bytes to pass over.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // The length needs the byte rate, so the format chunk must come before the data, and a
            // rate of 0 would divide by zero.
            if (!haveFormat || byteRate == 0) return false;
            // 176400 bytes at 88200 bytes per second give 2 seconds.
            length = static_cast<float>(static_cast<double>(size) / byteRate);
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return false;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    Resources& resources = Resources::Current();
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        auto file = resources.FilePath(std::string(path) + ext);
        if (!file) continue;
        std::string key = file->string();
        // Indexing adds an empty entry for a new key, and locking that yields null just as an
        // expired one does, so both go on to a fresh load. The entry is filled only once the
        // header has been read, so a file that throws is tried again next time.
        if (auto cached = Cache()[key].lock()) return cached;
        auto clip = std::make_shared<AudioClip>();
        clip->path_ = std::string(path);
        clip->filePath_ = *file;
        if (std::string_view(ext) == ".wav") {
            if (!ReadWavHeader(*file, clip->length_, clip->frequency_, clip->channels_))
                throw FieldError("audio clip " + std::string(path) + " is not a readable WAV file");
        } else {
            Log::Warning("audio clip " + std::string(path) + ": length unknown for " + ext + " files");
        }
        Cache()[key] = clip;
        return clip;
    }
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string path, float lengthSeconds, int frequency, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->path_ = std::move(path);
    clip->length_ = lengthSeconds;
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    return clip;
}

void FieldCodec<std::shared_ptr<AudioClip>>::Read(const json& j, std::shared_ptr<AudioClip>& v, LoadContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) detail::ThrowKind("an audio clip path", j);
    auto clip = AudioClip::Load(j.get<std::string>());
    if (!clip) throw FieldError("no audio clip at " + j.get<std::string>());
    // The field is assigned last, so a path that fails to load leaves its old clip in place.
    v = std::move(clip);
}

}  // namespace engine

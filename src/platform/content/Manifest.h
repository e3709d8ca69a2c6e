// The package's table of contents: its version, the lowest build that can use it, the release
// notes, the archives to download and every file they hold, each with its size and SHA-256.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

struct ManifestEntry {
    std::string path;       // plain names joined by "/"
    std::uint64_t size = 0;
    std::string sha256;     // 64 lower-case hex digits
};

struct Manifest {
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxArchives = 64;
    static constexpr std::size_t kMaxFiles = 4096;
    static constexpr std::size_t kMaxNotes = 16 * 1024;
    static constexpr std::size_t kMaxPath = 255;
    static constexpr std::uint64_t kMaxArchiveBytes = std::uint64_t{1} << 30;
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20;

    std::uint64_t version = 0;   // > 0; a newer package has a larger one
    std::int64_t minBuild = 0;   // the lowest build number that can use it
    std::string releaseNotes;
    std::vector<ManifestEntry> archives;  // names of files beside manifest.json on the server
    std::vector<ManifestEntry> files;     // what the archives unpack to

    // Strict: an unknown key, a missing one, a wrong type, a duplicate path or a value out of
    // bounds throws PackageFormatError naming it.
    static Manifest Parse(std::string_view text);
    std::string Write() const;

    std::uint64_t ArchiveBytes() const;
    const ManifestEntry* FindFile(std::string_view path) const;
};

// Plain names ([A-Za-z0-9._-], not "." or "..") joined by single "/": nothing that can leave the
// folder it is placed in.
bool IsPlainPath(std::string_view path, std::size_t maxLength = Manifest::kMaxPath);
bool IsSha256Hex(std::string_view text);

}  // namespace engine::content

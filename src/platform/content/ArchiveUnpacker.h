// Unpacks a package archive (plain tar or tar.gz, libarchive) into a folder. Only regular files
// and folders with plain relative names are accepted, and every file must be one the manifest
// lists, with its size and SHA-256: anything else (an absolute path, "..", a link, a device, an
// unlisted or oversized entry) refuses the whole archive.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "platform/content/Manifest.h"

struct archive;

namespace engine::content {

class ArchiveUnpacker {
public:
    static constexpr std::size_t kMaxEntries = Manifest::kMaxFiles * 2;

    explicit ArchiveUnpacker(const Manifest& manifest) : manifest_(manifest) {}

    // Throws PackageFormatError naming the archive and the entry. Files already unpacked from an
    // earlier archive of the same package count as seen: a second copy is refused.
    void Unpack(const std::filesystem::path& archive, const std::filesystem::path& into);
    // The same from bytes in memory, for the fuzz harness: checks without writing when `into` is
    // empty.
    void UnpackBytes(std::string_view bytes, const std::string& name, const std::filesystem::path& into);

    // Every file of the manifest has been unpacked.
    bool Complete() const { return unpacked_.size() == manifest_.files.size(); }
    const std::set<std::string>& unpacked() const { return unpacked_; }

private:
    void Run(::archive* reader, const std::string& name, const std::filesystem::path& into);

    const Manifest& manifest_;
    std::set<std::string> unpacked_;
};

}  // namespace engine::content

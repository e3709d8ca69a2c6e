// Makes a content package from a folder laid out like content/: one tar.gz of its files, a
// manifest listing the archive and every file with size and SHA-256, and its signature.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/content/Manifest.h"

namespace engine::content {

struct PackageSpec {
    std::filesystem::path source;
    std::filesystem::path out;
    std::uint64_t version = 1;
    std::int64_t minBuild = 1;
    std::string notes;
    std::string privatePem;
    std::string archiveName = "content.tar.gz";
    // When set, only the files it keeps (by their path in the source, "Levels/Level30.json") are
    // packed: one source folder can then make several releases.
    std::function<bool(const std::string&)> keep;
};

class PackageBuilder {
public:
    // README files of the source folder stay out of the package. Throws std::runtime_error
    // naming the file: a link or special file in the source, a name that is not plain.
    static Manifest Build(const PackageSpec& spec);

    // Checks a package folder as the game would: the signature with `publicKeyHex`, the
    // manifest, every archive's size and hash and every file the archives hold. The first
    // problem, or an empty text when the package is sound.
    static std::string Verify(const std::filesystem::path& folder, const std::string& publicKeyHex);
};

}  // namespace engine::content

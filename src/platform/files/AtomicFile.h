// Replaces a file so that, whenever the process dies, the file holds either all of its old bytes
// or all of the new ones: a temporary file beside it is written and flushed to disk, renamed over
// the old one, and the folder is flushed so that the rename itself survives a power cut.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

class AtomicFile {
public:
    // Throws FileError, leaving the old file as it was. Temporaries that an earlier writer left
    // behind when it died are removed first.
    static void Replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

    // The names of the temporaries of `file` start with this.
    static std::string TemporaryPrefix(const std::filesystem::path& file);
};

}  // namespace engine

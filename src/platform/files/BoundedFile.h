// Reads a whole file from outside into memory, refusing one larger than its reader allows without
// ever holding more than that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class BoundedFile {
public:
    // Throws FileError for a missing, unreadable or oversized file.
    static std::vector<std::uint8_t> Read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace engine

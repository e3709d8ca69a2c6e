// A stored file that cannot be read is moved aside rather than overwritten, so that what the
// player had can still be looked at or recovered.
#pragma once

#include <filesystem>

namespace engine {

class DamagedFile {
public:
    // Renames `file` to "<file>.damaged-<UTC time>" (with "-N" added when that name is taken) and
    // returns the new path. Throws std::filesystem::filesystem_error when it cannot be moved.
    static std::filesystem::path KeepAside(const std::filesystem::path& file);
};

}  // namespace engine

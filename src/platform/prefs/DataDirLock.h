// Claims a data dir for one game process, so that a second instance can say the data is in use
// instead of racing the first one's in-memory view of the store.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class DataDirLock {
public:
    static constexpr const char* FileName = ".lock";

    // The lock, or nothing when another process holds it. Throws std::system_error when the
    // lock file cannot be created at all (a missing or unwritable dir).
    static std::optional<DataDirLock> TryLockExclusive(const std::filesystem::path& dataDir);

    DataDirLock(DataDirLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The player's data dir when none is given: $XDG_DATA_HOME/crossroads or ~/.local/share/crossroads.
std::filesystem::path DefaultDataDir();

}  // namespace engine

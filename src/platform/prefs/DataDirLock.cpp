/*
 * Lets one process at a time claim a data directory by holding an flock on a file inside it, and
 * picks the default directory. The lock object owns the descriptor; closing it releases the lock,
 * and -1 marks an object that owns nothing.
 */
#include "platform/prefs/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace engine {

std::optional<DataDirLock> DataDirLock::TryLockExclusive(const std::filesystem::path& dataDir) {
    auto path = dataDir / FileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    // flock ends with the process, however it ends: a killed game never leaves its data locked.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno. A lock held elsewhere gives nullopt;
        // other failures throw.
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return std::nullopt;
        throw std::system_error(error, std::generic_category(), "cannot lock " + path.string());
    }
    return DataDirLock(fd);
}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        // Emptied so that the descriptor is closed once, by its new owner.
        other.fd_ = -1;
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path DefaultDataDir() {
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "crossroads";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "crossroads";
    return std::filesystem::current_path() / "crossroads-data";
}

}  // namespace engine

#include "platform/prefs/DataDirLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>

// The web build's files have no flock: a page is one process, so the folders held are kept here,
// and a second claim of a held folder within the module is refused as another game's would be.
namespace engine {
namespace {

std::map<int, std::string>& HeldFolders() {
    static std::map<int, std::string> held;
    return held;
}

void Release(int fd) {
    if (fd < 0) return;
    HeldFolders().erase(fd);
    ::close(fd);
}

}  // namespace

std::optional<DataDirLock> DataDirLock::TryLockExclusive(const std::filesystem::path& dataDir) {
    auto path = dataDir / FileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    std::error_code ec;
    std::string key = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) key = path.lexically_normal().string();
    for (const auto& [other, folder] : HeldFolders())
        if (folder == key) {
            ::close(fd);
            return std::nullopt;
        }
    HeldFolders()[fd] = key;
    return DataDirLock(fd);
}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        Release(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataDirLock::~DataDirLock() { Release(fd_); }

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "crossroads";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "crossroads";
    return std::filesystem::current_path() / "crossroads-data";
}

}  // namespace engine

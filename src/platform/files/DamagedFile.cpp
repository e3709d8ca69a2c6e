/*
 * Renames a file to a free, time-stamped name in its own folder.
 */
#include "platform/files/DamagedFile.h"

#include <ctime>
#include <string>

namespace engine {

std::filesystem::path DamagedFile::KeepAside(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path base = file;
    base += std::string(".damaged-") + stamp;
    std::filesystem::path target = base;
    // Files set aside within one second share a stamp, so the second gets "-1"; a POSIX rename
    // would silently replace an existing target.
    for (int n = 1; std::filesystem::exists(target); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::filesystem::rename(file, target);
    return target;
}

}  // namespace engine

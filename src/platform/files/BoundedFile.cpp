/*
 * Reads a regular file in chunks until its end, checking the running total before each append and
 * throwing FileError at the first failure.
 */
#include "platform/files/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/FileError.h"

namespace engine {

std::vector<std::uint8_t> BoundedFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    // Always throws; the vector return type only lets callers write it as a return statement.
    auto fail = [&](std::string_view why) -> std::vector<std::uint8_t> {
        throw FileError("cannot read " + file.string() + ": " + std::string(why));
    };
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    // A device or pipe may never reach an end.
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    // The size may change while we read, so the bound is kept by the read loop, not by fstat.
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        // With a limit of 20000, a first chunk of 16384 is kept, and a second of 4000 makes 20384
        // and throws before it is appended. Exactly 20000 bytes pass.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return fail("larger than the " + std::to_string(maxBytes) + " bytes allowed");
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

}  // namespace engine

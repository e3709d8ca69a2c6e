/*
 * Writes the bytes to a uniquely named temporary in the target's own folder, because a rename can
 * replace a file in one step only within one file system. The data is synced before the rename, so
 * that the target's name does not point to content still missing from the disk after a power cut.
 * Failing steps throw through Fail, while scope guards close the descriptor and unlink the
 * temporary.
 */
#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/files/FileError.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view step, int error) {
    throw FileError("cannot write " + file.string() + ": " + std::string(step) + ": " + std::strerror(error));
}

// Owns one descriptor; -1 means closed or never opened, and the destructor then skips it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // close() reports write-back errors of some file systems; they must not pass unseen.
    int Close() {
        int result = ::close(fd_);
        // Cleared even when close fails: Linux has released the number by then, and a second close
        // could hit a descriptor another thread has just opened.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Best effort: a failed removal does not stop the scan, since increment resets the error code,
// while an unreadable folder ends it.
void RemoveStaleTemporaries(const std::filesystem::path& dir, const std::string& prefix) {
    std::error_code ignored;
    for (std::filesystem::directory_iterator it(dir, ignored), end; !ignored && it != end; it.increment(ignored))
        if (it->path().filename().string().starts_with(prefix)) std::filesystem::remove(it->path(), ignored);
}

}  // namespace

std::string AtomicFile::TemporaryPrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".tmp-";
}

void AtomicFile::Replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::filesystem::path dir = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    auto prefix = TemporaryPrefix(file);
    RemoveStaleTemporaries(dir, prefix);

    // mkostemp overwrites the six X in place, so the string must be writable; "save.dat" gives
    // "save.dat.tmp-" and six characters.
    std::string temporary = (dir / (prefix + "XXXXXX")).string();
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) Fail(file, "creating a temporary file", errno);
    // Unlinks the temporary on each exit before the rename succeeds; after that its name is gone.
    struct Cleanup {
        const std::string& path;
        bool armed = true;
        ~Cleanup() {
            if (armed) ::unlink(path.c_str());
        }
    } cleanup{temporary};

    // mkostemp creates the file with mode 0600, and the rename would carry that over to the
    // target.
    if (::fchmod(fd.get(), 0644) != 0) Fail(file, "setting its mode", errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than offered: if 10 of 25 are taken, the next pass offers
        // the remaining 15.
        ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(file, "writing", errno);
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) Fail(file, "flushing to disk", errno);
    if (fd.Close() != 0) Fail(file, "closing", errno);
    if (::rename(temporary.c_str(), file.c_str()) != 0) Fail(file, "renaming the temporary file over it", errno);
    cleanup.armed = false;

    Descriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || ::fsync(folder.get()) != 0) Fail(file, "flushing its folder", errno);
}

}  // namespace engine

#include "platform/net/FileAddressReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/HttpAnswer.h"

namespace engine::net {

namespace {

constexpr std::string_view kFileScheme = "file://";

bool LiteralPathChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
           c == '.' || c == '-' || c == '~' || c == '+' || c == ',' || c == '=' || c == '@';
}

HttpResponse FileReadFailed(HttpErrorKind kind, std::string_view url, std::string_view why) {
    HttpResponse r;
    r.error = kind;
    r.message = std::string(url) + ": " + std::string(why);
    return r;
}

// Closes the source on every way out.
class OpenSource {
public:
    // O_NONBLOCK keeps open from waiting on a pipe that has no writer; the regular-file check can
    // only come once there is a descriptor.
    explicit OpenSource(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenSource() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenSource(const OpenSource&) = delete;
    OpenSource& operator=(const OpenSource&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool FileAddressReader::Serves(std::string_view url) {
    if (!url.starts_with(kFileScheme)) return false;
    std::string_view path = url.substr(kFileScheme.size());
    if (path.empty() || path.front() != '/') return false;
    std::size_t start = 1;
    // The bound is inclusive so that a trailing slash gives one last empty part, which passes:
    // "/a/" has size 3 and yields "a" at 1 and an empty part at 3.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "." || part == "..") return false;
        for (char c : part)
            if (!LiteralPathChar(c)) return false;
        start = end + 1;
    }
    return true;
}

HttpResponse FileAddressReader::Read(const HttpRequest& request, const Progress& progress) {
    const std::string& url = request.url;
    std::uint64_t received = 0;
    std::FILE* out = nullptr;
    if (!request.toFile.empty()) {
        out = std::fopen(request.toFile.c_str(), "ab");
        if (!out) return HttpAnswer::NotWritten(url, request.toFile);
    }
    // A failed answer still tells what arrived before it failed, as the transfer's does.
    auto finish = [&](HttpResponse r) {
        // fclose flushes what is still buffered, so a full disk may show only here; an earlier
        // error is kept over this one.
        if (out && std::fclose(out) != 0 && r.error == HttpErrorKind::None) r = HttpAnswer::NotWritten(url, request.toFile);
        out = nullptr;
        r.bytes = received;
        return r;
    };

    OpenSource source(std::string(url.substr(kFileScheme.size())));
    struct stat about {};
    if (source.fd() < 0 || ::fstat(source.fd(), &about) != 0)
        return finish(FileReadFailed(HttpErrorKind::Refused, url, kCannotRead));
    if (!S_ISREG(about.st_mode)) return finish(FileReadFailed(HttpErrorKind::Refused, url, "not a file"));

    // The size when opened bounds the read, so a file that grows meanwhile is read as it was.
    auto size = static_cast<std::uint64_t>(about.st_size);
    // With a size of 100, a range from 40 leaves 60 bytes and reports a total of 100; a range from
    // 100 leaves 0 and gives an empty body; 101 also leaves 0 but fails below as past the end.
    std::uint64_t left = request.rangeFrom <= size ? size - request.rangeFrom : 0;
    std::uint64_t total = left > 0 ? size : 0;
    if (!progress(request.rangeFrom, total)) return finish(HttpAnswer::Offline(url));
    if (request.rangeFrom > size) return finish(FileReadFailed(HttpErrorKind::BadStatus, url, kPastTheEnd));

    std::string body;
    std::vector<char> piece(kChunkBytes);
    auto at = static_cast<off_t>(request.rangeFrom);
    while (left > 0) {
        std::size_t want = left < kChunkBytes ? static_cast<std::size_t>(left) : kChunkBytes;
        ssize_t got = ::pread(source.fd(), piece.data(), want, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            return finish(FileReadFailed(HttpErrorKind::Cut, url, std::string("the file could not be read (") +
                                                                      std::strerror(errno) + ")"));
        if (got == 0) break;  // shorter than when it was opened: what there is, as libcurl answers
        auto n = static_cast<std::size_t>(got);
        // Tested before the piece is stored: with a bound of 20000, the first 16384 bytes are kept
        // and a full second piece, reaching 32768, is refused whole.
        if (received + n > request.maxBodyBytes) return finish(HttpAnswer::TooLarge(url, request.maxBodyBytes));
        if (out) {
            if (std::fwrite(piece.data(), 1, n, out) != n) return finish(HttpAnswer::NotWritten(url, request.toFile));
        } else {
            body.append(piece.data(), n);
        }
        received += n;
        left -= n;
        at += static_cast<off_t>(n);
        if (!progress(request.rangeFrom + received, total)) return finish(HttpAnswer::Offline(url));
    }
    HttpResponse r = finish(HttpAnswer::Received(url, 0, received));
    if (r.error == HttpErrorKind::None) r.body = std::move(body);
    return r;
}

}  // namespace engine::net

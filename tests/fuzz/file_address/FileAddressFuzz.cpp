// Any bytes as a file:// address and as a file read through one: an address the worker reads
// itself names an absolute path with no part that libcurl would read otherwise, and a read gives
// the file's bytes from the range asked for, or the one failure that fits the sizes.
// Input: 4 bytes of range start, 4 of size bound (little end first), the rest the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/net/FileAddressReader.h"

namespace {

std::uint32_t Word(const std::uint8_t* data) {
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

void CheckAddress(std::string_view url) {
    using engine::net::FileAddressReader;
    if (!FileAddressReader::Serves(url)) return;
    std::string_view path = url.substr(7);
    if (path.empty() || path.front() != '/') std::abort();
    for (std::string_view bad : {"%", "?", "#", " ", "\\", "/./", "/../"})
        if (path.find(bad) != std::string_view::npos) std::abort();
    if (path.ends_with("/.") || path.ends_with("/..")) std::abort();
}

const std::string& Scratch() {
    static const std::string file = [] {
        char name[] = "/tmp/fuzz-file-address-XXXXXX";
        int fd = ::mkstemp(name);
        if (fd < 0) std::abort();
        ::close(fd);
        static std::string kept = name;
        std::atexit([] { ::unlink(kept.c_str()); });
        return std::string(name);
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::net::FileAddressReader;
    using engine::net::HttpErrorKind;
    CheckAddress(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size < 8) return 0;
    std::uint64_t rangeFrom = Word(data) % 70000, bound = Word(data + 4) % 70000;
    std::string_view bytes(reinterpret_cast<const char*>(data + 8), size - 8);
    std::FILE* out = std::fopen(Scratch().c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) std::abort();

    engine::net::HttpRequest request{"file://" + Scratch()};
    request.rangeFrom = rangeFrom;
    request.maxBodyBytes = bound;
    std::uint64_t calls = 0;
    auto r = FileAddressReader::Read(request, [&](std::uint64_t reached, std::uint64_t total) {
        if (reached > bytes.size() + rangeFrom || total > bytes.size()) std::abort();
        return ++calls < 1000;
    });
    std::uint64_t left = rangeFrom <= bytes.size() ? bytes.size() - rangeFrom : 0;
    switch (r.error) {
        case HttpErrorKind::None:
            if (rangeFrom > bytes.size() || left > bound || r.body != bytes.substr(rangeFrom) || r.bytes != left)
                std::abort();
            break;
        case HttpErrorKind::TooLarge:
            if (left <= bound || r.bytes > bound || !r.body.empty()) std::abort();
            break;
        case HttpErrorKind::BadStatus:
            if (rangeFrom <= bytes.size()) std::abort();
            break;
        default:
            std::abort();
    }
    if (r.message.empty()) std::abort();
    return 0;
}

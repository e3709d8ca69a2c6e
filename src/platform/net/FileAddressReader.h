// file:// addresses read straight from the file system, with the answers libcurl gives for them:
// the same body and message, the same failure for a file that is not there or a range past its
// end, the same size bound and progress. A run whose fetches are all local (the embedded default
// addresses) then never loads libcurl and what it pulls in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/net/Http.h"

namespace engine::net {

class FileAddressReader {
public:
    // The piece libcurl reads a file in: a read stopped by the size bound has taken (and written
    // to the request's file) the same bytes as libcurl would have.
    static constexpr std::size_t kChunkBytes = 16384;

    // libcurl's words for the failures a file read shares with it.
    static constexpr std::string_view kCannotRead = "Couldn't read a file:// file";
    static constexpr std::string_view kPastTheEnd = "Couldn't resume download";

    // "file://" and an absolute path that libcurl would read as written: ASCII letters, digits
    // and "/_.-~+,=@", no "." or ".." part. An address with anything else (an escape, a host, a
    // query, a blank) is left to libcurl, which reads it as it always has.
    static bool Serves(std::string_view url);

    // Called after the file is opened and after each piece with the bytes of the whole file
    // reached and its size; false stops the read, answered as offline (as libcurl's progress
    // callback stops a transfer when the game goes offline).
    using Progress = std::function<bool(std::uint64_t reached, std::uint64_t total)>;

    // Only a regular file is read: a folder, a device or a pipe is refused before a byte is read
    // (libcurl answers a folder with an empty success and waits on a pipe for ever). The request's
    // `toFile`, when set, is appended to (opened before the source, as the transfer does).
    static HttpResponse Read(const HttpRequest& request, const Progress& progress);
};

}  // namespace engine::net

// HTTP for the game: libcurl on one worker thread, which reads file:// addresses itself
// (FileAddressReader) with the answers libcurl gives. Every callback runs on the main thread from
// Pump (the engine's frame calls it), never inside Send, so game code never blocks a frame and
// never sees another thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/AddressAllowlist.h"

namespace engine::net {

enum class HttpErrorKind {
    None, Refused, TimedOut, Cut, BadStatus, NotAllowed /* address not in the build settings */,
    TooLarge /* the answer is longer than the request's maxBodyBytes */
};

std::string_view HttpErrorName(HttpErrorKind kind);

struct HttpRequest {
    std::string url;
    std::uint64_t rangeFrom = 0;            // > 0: a range request from that byte
    std::filesystem::path toFile;           // non-empty: the body is appended to this file
    std::chrono::milliseconds connectTimeout{5000}, stallTimeout{10000};
    // An answer longer than this (in memory or to the file) fails as TooLarge: a server can
    // never fill the memory or the disk.
    std::uint64_t maxBodyBytes = 16u << 20;
};

struct HttpResponse {
    HttpErrorKind error = HttpErrorKind::None;
    int status = 0;                         // HTTP status when one arrived
    std::string body;                       // when toFile is empty
    std::uint64_t bytes = 0;                // bytes received by this request
    std::string message;                    // one line for the log
};

// Who reads a file:// address: the worker itself, or libcurl as every address once was (kept so
// that the two can be held to the same answers).
enum class FileAddresses { Direct, ThroughCurl };

class Http {
public:
    using Id = std::uint64_t;
    using DoneHandler = std::function<void(const HttpResponse&)>;
    using ProgressHandler = std::function<void(std::uint64_t received, std::uint64_t total)>;

    // `allowedPrefixes`: the only addresses fetched are those that begin with one of them (the
    // build settings' content and probe addresses); any other fails as NotAllowed. An empty
    // prefix is ignored, so an unset setting allows nothing.
    explicit Http(std::vector<std::string> allowedPrefixes = {}, FileAddresses files = FileAddresses::Direct);
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // The newest Http alive; without one, a process-wide instance that allows no address.
    static Http& Current();
    static bool HasCurrent();

    Id Send(HttpRequest request, DoneHandler onDone, ProgressHandler onProgress = {});
    // A cancelled request's callbacks never run.
    void Cancel(Id id);
    // The scenario runner's `network offline|online`: offline, every request fails as Refused.
    void SetOffline(bool offline);
    bool offline() const;

    void AllowPrefix(std::string prefix);
    bool Allowed(std::string_view url) const;

    // Runs the callbacks of what has finished or progressed since the last call.
    void Pump();
    // Requests sent and not yet delivered (tests and the scenario runner wait on it).
    std::size_t Pending() const;

private:
    // The newest Http alive, or null; each build's constructor and destructor keep it.
    static Http*& Newest();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    AddressAllowlist allowlist_;
    Http* previous_ = nullptr;
};

}  // namespace engine::net

// The answers that every build's HTTP gives for the same cause, with the same kind and message,
// and the rules that pick them: what is refused before anything is sent, which status fails.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/net/AddressAllowlist.h"
#include "platform/net/Http.h"

namespace engine::net {

class HttpAnswer {
public:
    // Offline, or an address outside the allowlist: the request goes nowhere.
    static std::optional<HttpResponse> RefusedAtSend(std::string_view url, bool offline, const AddressAllowlist& allowlist);
    static bool IsBadStatus(int status) { return status >= 400; }

    static HttpResponse Offline(std::string_view url);
    static HttpResponse NotAllowed(std::string_view url);
    static HttpResponse TimedOut(std::string_view url);
    static HttpResponse BadStatus(std::string_view url, int status);
    static HttpResponse TooLarge(std::string_view url, std::uint64_t maxBodyBytes);
    static HttpResponse NotWritten(std::string_view url, const std::filesystem::path& file);
    // Success: `bytes` received; the caller hands over the body.
    static HttpResponse Received(std::string_view url, int status, std::uint64_t bytes);
};

}  // namespace engine::net

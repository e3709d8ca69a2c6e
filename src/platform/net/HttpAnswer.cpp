/*
 * Builds the responses that the transports hand to the game, so that kind and wording are settled
 * in one place. Failures go through one helper that writes "url: reason"; a success has the same
 * message shape with a byte count. Nothing here sends, reads or stores anything: callers add what
 * only they know, such as the body.
 */
#include "platform/net/HttpAnswer.h"

#include <string>

namespace engine::net {

namespace {
HttpResponse Failed(HttpErrorKind kind, std::string_view url, std::string_view why) {
    HttpResponse r;
    r.error = kind;
    r.message = std::string(url) + ": " + std::string(why);
    return r;
}
}  // namespace

// Offline is tested first, so an address outside the allowlist is also reported as Refused while
// offline. An empty result means the request may go out.
std::optional<HttpResponse> HttpAnswer::RefusedAtSend(std::string_view url, bool offline, const AddressAllowlist& allowlist) {
    if (offline) return Offline(url);
    if (!allowlist.Allowed(url)) return NotAllowed(url);
    return std::nullopt;
}

HttpResponse HttpAnswer::Offline(std::string_view url) { return Failed(HttpErrorKind::Refused, url, "offline"); }

HttpResponse HttpAnswer::NotAllowed(std::string_view url) {
    return Failed(HttpErrorKind::NotAllowed, url, "not under an address of the build settings");
}

HttpResponse HttpAnswer::TimedOut(std::string_view url) { return Failed(HttpErrorKind::TimedOut, url, "timed out"); }

HttpResponse HttpAnswer::BadStatus(std::string_view url, int status) {
    HttpResponse r = Failed(HttpErrorKind::BadStatus, url, "status " + std::to_string(status));
    r.status = status;
    return r;
}

HttpResponse HttpAnswer::TooLarge(std::string_view url, std::uint64_t maxBodyBytes) {
    return Failed(HttpErrorKind::TooLarge, url, "the answer is longer than " + std::to_string(maxBodyBytes) + " bytes");
}

// A failed write counts as Cut, the same kind as a broken transfer. The status stays 0 unless the
// caller sets it.
HttpResponse HttpAnswer::NotWritten(std::string_view url, const std::filesystem::path& file) {
    return Failed(HttpErrorKind::Cut, url, "the download could not be written to " + file.string());
}

HttpResponse HttpAnswer::Received(std::string_view url, int status, std::uint64_t bytes) {
    HttpResponse r;
    r.status = status;
    r.bytes = bytes;
    r.message = std::string(url) + ": " + std::to_string(bytes) + " bytes";
    return r;
}

}  // namespace engine::net

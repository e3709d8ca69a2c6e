/*
 * Maps each error kind to a fixed phrase; the views point at string literals and never expire.
 */
#include "platform/net/Http.h"

namespace engine::net {

std::string_view HttpErrorName(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::None: return "none";
        case HttpErrorKind::Refused: return "refused";
        case HttpErrorKind::TimedOut: return "timed out";
        case HttpErrorKind::Cut: return "cut";
        case HttpErrorKind::BadStatus: return "bad status";
        case HttpErrorKind::NotAllowed: return "not allowed";
        case HttpErrorKind::TooLarge: return "too large";
    }
    // Reached only by a value outside the enum, such as a cast number.
    return "unknown";
}

}  // namespace engine::net

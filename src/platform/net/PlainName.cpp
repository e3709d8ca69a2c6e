/*
 * Checks a name byte by byte against a short list of ASCII characters, so slashes, spaces, '%' and
 * all UTF-8 multibyte characters fail.
 */
#include "platform/net/PlainName.h"

namespace engine::net {

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace engine::net

#include "platform/net/AddressAllowlist.h"

#include "platform/net/PlainName.h"

namespace engine::net {

namespace {
// Only what an address under an allowed prefix may add: plain names joined by "/" (an empty one
// too). No "..", no escapes, no query: nothing that could reach past the prefix once the server
// decodes it.
bool SafeRemainder(std::string_view rest) {
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view part = rest.substr(start, end - start);
        if (!part.empty() && !IsPlainName(part)) return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

void AddressAllowlist::Allow(std::string prefix) {
    if (!prefix.empty()) prefixes_.push_back(std::move(prefix));
}

bool AddressAllowlist::Allowed(std::string_view url) const {
    for (const auto& p : prefixes_) {
        if (url == p) return true;
        if (url.starts_with(p) && (p.back() == '/' || url[p.size()] == '/') && SafeRemainder(url.substr(p.size())))
            return true;
    }
    return false;
}

}  // namespace engine::net

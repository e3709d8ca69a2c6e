#include "platform/net/Http.h"

// What every build's Http does alike, whatever carries its requests.
namespace engine::net {

Http*& Http::Newest() {
    static Http* newest = nullptr;
    return newest;
}

Http& Http::Current() {
    if (Newest()) return *Newest();
    static Http fallback;
    return fallback;
}

bool Http::HasCurrent() { return Newest() != nullptr; }

void Http::AllowPrefix(std::string prefix) { allowlist_.Allow(std::move(prefix)); }

bool Http::Allowed(std::string_view url) const { return allowlist_.Allowed(url); }

}  // namespace engine::net

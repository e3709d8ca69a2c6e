// The addresses HTTP may fetch: those under a prefix of the build settings, and nothing that could
// reach past a prefix once a server decodes the address. One rule for every build's HTTP.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

class AddressAllowlist {
public:
    // An empty prefix is ignored, so an unset setting allows nothing.
    void Allow(std::string prefix);
    // The prefix itself, or the prefix followed (after a "/") by plain names joined by "/".
    bool Allowed(std::string_view url) const;

private:
    std::vector<std::string> prefixes_;
};

}  // namespace engine::net

// The A/B test and variant the content server places a player in, and its strict reader: the
// same bytes arrive from the server and from the copy kept in the data dir.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

struct AbAssignment {
    std::string abTestId;
    std::string abVariantId;
    bool operator==(const AbAssignment&) const = default;

    static constexpr std::size_t kMaxBytes = 4096;
    static constexpr std::size_t kMaxIdBytes = 256;

    // {"abTestId": "...", "abVariantId": "..."} and nothing else; ids of printable ASCII
    // letters, digits and "-_.:" up to kMaxIdBytes, either may be empty. Nothing, with `why` set,
    // for anything else.
    static std::optional<AbAssignment> Parse(std::string_view bytes, std::string* why = nullptr);
    std::string ToJson() const;
};

}  // namespace sdk

// The texts of Ed25519 keys and signatures read into their bytes, by one rule for every build:
// lower-case hex digits of the exact length, a signature file of at most kMaxSignatureFile bytes
// with one optional line end.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::content {

std::string ToHex(std::string_view bytes);

struct Ed25519Text {
    static constexpr std::size_t kMaxSignatureFile = 256;

    std::array<unsigned char, 64> signature{};
    std::array<unsigned char, 32> publicKey{};

    // Nothing when either text is malformed.
    static std::optional<Ed25519Text> Read(std::string_view signatureText, std::string_view publicKeyHex);
};

}  // namespace engine::content

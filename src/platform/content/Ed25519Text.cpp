/*
 * Turns the hex texts of a signature and a public key into fixed arrays, and bytes back into hex.
 * Read has FromHex decode both texts and gives a result when both pass, so a caller can't get half
 * of one. ToHex writes the lower-case form that FromHex accepts.
 */
#include "platform/content/Ed25519Text.h"

#include <algorithm>
#include <vector>

namespace engine::content {

namespace {
int HexDigitOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Exactly `bytes` bytes as lower-case hex, or nothing.
std::optional<std::vector<unsigned char>> FromHex(std::string_view hex, std::size_t bytes) {
    if (hex.size() != bytes * 2) return std::nullopt;
    std::vector<unsigned char> out(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        int hi = HexDigitOf(hex[2 * i]), lo = HexDigitOf(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return out;
}
}  // namespace

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // c is unsigned so that c >> 4 stays within 0 to 15; a negative char would give a negative
    // index.
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out;
}

std::optional<Ed25519Text> Ed25519Text::Read(std::string_view signatureText, std::string_view publicKeyHex) {
    if (signatureText.size() > kMaxSignatureFile) return std::nullopt;
    // One line end is dropped: 129 characters become the 128 that 64 bytes need, while "\r\n"
    // leaves a stray character and is refused.
    if (signatureText.ends_with('\n')) signatureText.remove_suffix(1);
    Ed25519Text text;
    auto signature = FromHex(signatureText, text.signature.size());
    auto publicKey = FromHex(publicKeyHex, text.publicKey.size());
    if (!signature || !publicKey) return std::nullopt;
    std::copy(signature->begin(), signature->end(), text.signature.begin());
    std::copy(publicKey->begin(), publicKey->end(), text.publicKey.begin());
    return text;
}

}  // namespace engine::content

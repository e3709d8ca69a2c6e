#include <emscripten.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/content/Ed25519.h"

// clang-format off
EM_JS(int, cr_web_ed25519_verify, (const unsigned char* signature, const char* message, int length,
                                   const unsigned char* publicKey), {
    return globalThis.CrossroadsCrypto.ed25519Verify(HEAPU8.slice(signature, signature + 64),
                                                     HEAPU8.slice(message, message + length),
                                                     HEAPU8.slice(publicKey, publicKey + 32)) ? 1 : 0;
});
// clang-format on

namespace engine::content {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::vector<unsigned char>> FromHex(std::string_view hex, std::size_t bytes) {
    if (hex.size() != bytes * 2) return std::nullopt;
    std::vector<unsigned char> out(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return out;
}

[[noreturn]] void ToolOnly() { throw std::runtime_error("keys are made and packages signed by the desktop tool"); }

}  // namespace

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out;
}

bool Ed25519::Verify(std::string_view message, std::string_view signatureText, std::string_view publicKeyHex) {
    if (signatureText.size() > kMaxSignatureFile) return false;
    if (signatureText.ends_with('\n')) signatureText.remove_suffix(1);
    auto signature = FromHex(signatureText, 64);
    auto publicKey = FromHex(publicKeyHex, 32);
    if (!signature || !publicKey) return false;
    return cr_web_ed25519_verify(signature->data(), message.data(), static_cast<int>(message.size()),
                                 publicKey->data()) == 1;
}

Ed25519::KeyPair Ed25519::Generate() { ToolOnly(); }
std::string Ed25519::Sign(std::string_view, const std::string&) { ToolOnly(); }
std::string Ed25519::PublicHexOfPem(const std::string&) { ToolOnly(); }
std::string Ed25519::PublicPemOfPrivate(const std::string&) { ToolOnly(); }

}  // namespace engine::content

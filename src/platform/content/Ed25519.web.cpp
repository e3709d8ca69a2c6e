/*
 * Checks signatures in the browser by passing the bytes to ed25519Verify in JavaScript; making
 * keys and signing throw here. Verify reads both hex texts with the same Ed25519Text::Read as the
 * OpenSSL build, so malformed input is refused before JavaScript is called.
 */
#include <emscripten.h>

#include <stdexcept>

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

// [[noreturn]] lets the methods below have a return type and no return statement.
[[noreturn]] void ToolOnly() { throw std::runtime_error("keys are made and packages signed by the desktop tool"); }

}  // namespace

bool Ed25519::Verify(std::string_view message, std::string_view signatureText, std::string_view publicKeyHex) {
    auto text = Ed25519Text::Read(signatureText, publicKeyHex);
    if (!text) return false;
    // The JavaScript answer has to be a plain boolean: a promise would count as true and come back
    // as 1.
    return cr_web_ed25519_verify(text->signature.data(), message.data(), static_cast<int>(message.size()),
                                 text->publicKey.data()) == 1;
}

Ed25519::KeyPair Ed25519::Generate() { ToolOnly(); }
std::string Ed25519::Sign(std::string_view, const std::string&) { ToolOnly(); }
std::string Ed25519::PublicHexOfPem(const std::string&) { ToolOnly(); }
std::string Ed25519::PublicPemOfPrivate(const std::string&) { ToolOnly(); }

}  // namespace engine::content

// Ed25519 signatures of the manifest (OpenSSL). A public key travels as 64 hex digits (the build
// setting contentPublicKey), a signature as 128 hex digits on one line (manifest.sig).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/Ed25519Text.h"

namespace engine::content {

class Ed25519 {
public:
    static constexpr std::size_t kMaxSignatureFile = Ed25519Text::kMaxSignatureFile;

    // True only when `signatureText` is one well-formed signature of `message` by `publicKeyHex`.
    // Malformed keys and signatures are false, never an exception.
    static bool Verify(std::string_view message, std::string_view signatureText, std::string_view publicKeyHex);

    // The tool's side. These throw std::runtime_error with the file and the reason.
    struct KeyPair {
        std::string privatePem, publicPem, publicHex;
    };
    static KeyPair Generate();
    static std::string Sign(std::string_view message, const std::string& privatePem);
    static std::string PublicHexOfPem(const std::string& publicPem);
    static std::string PublicPemOfPrivate(const std::string& privatePem);
};

}  // namespace engine::content

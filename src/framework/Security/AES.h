// The cipher of the protected preferences: PBKDF2-HMAC-SHA1 key, AES-128-CBC with zero fill,
// Base64 text. Salt and IV are build settings, installed once at start (ApplyProtectionSettings).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Security {

class AES {
public:
    static constexpr int KeyLength = 128;
    static constexpr int Iterations = 1000;
    static constexpr std::size_t BlockSize = 16;

    // Both must be 16 bytes; std::invalid_argument otherwise (never names the values).
    static void SetKeys(std::string saltKey, std::string viKey);
    static bool HasKeys();

    static std::string Encrypt(std::span<const std::uint8_t> value, std::string_view password);
    static std::string Encrypt(std::string_view value, std::string_view password);
    // FormatException for text that is not Base64, CryptographicException for cipher bytes that
    // are not whole blocks. Bytes that are not UTF-8 (a wrong key) decode to U+FFFD.
    static std::string Decrypt(std::string_view value, std::string_view password);
    // The deciphered bytes, fill included.
    static std::vector<std::uint8_t> DecryptBytes(std::string_view value, std::string_view password);

    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    // Ignores white space, requires "=" padding to a multiple of four characters.
    static std::vector<std::uint8_t> FromBase64(std::string_view text);
};

// Whether `bytes` are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
// Well-formed UTF-8 with each ill-formed part replaced by U+FFFD.
std::string DecodeUtf8Lossy(std::string_view bytes);

}  // namespace Framework::Security

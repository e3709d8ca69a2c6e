// The library calls under the protected preferences' cipher: OpenSSL on the desktop
// (CipherPrimitives.cpp), the web's crypto library in the browser (CipherPrimitives.web.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Security::Cipher {

// Each throws Common::CryptographicException when the library fails.
void Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, std::span<std::uint8_t> key);
// AES-128-CBC without padding: `input` is whole blocks, `iv` one block.
std::vector<std::uint8_t> Aes128Cbc(bool encrypt, std::span<const std::uint8_t> key, std::string_view iv,
                                    std::span<const std::uint8_t> input);

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// `text` is already checked: Base64 characters only, a multiple of four long, ending in `padding`
// '=' characters. Throws Common::FormatException with `badText` when the library refuses it.
std::vector<std::uint8_t> Base64Decode(std::string_view text, std::size_t padding, const char* badText);

}  // namespace Framework::Security::Cipher

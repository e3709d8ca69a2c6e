/*
 * Does the key derivation, AES and Base64 work through OpenSSL and turns its failures into the
 * project's exceptions. No state is kept between calls: each AES call makes its own context, sets
 * it up, feeds the whole input once and finishes.
 */
#include "framework/Security/CipherPrimitives.h"

#include <openssl/evp.h>

#include <memory>

#include "framework/Common/Exceptions.h"

namespace Framework::Security::Cipher {
namespace {

// Lets the unique_ptr free the context on every way out, the throws included.
struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

void Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, std::span<std::uint8_t> key) {
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                               reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                               iterations, static_cast<int>(key.size()), key.data()) != 1)
        throw Common::CryptographicException("key derivation failed");
}

std::vector<std::uint8_t> Aes128Cbc(bool encrypt, std::span<const std::uint8_t> key, std::string_view iv,
                                    std::span<const std::uint8_t> input) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(),
                                  reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1)
        throw Common::CryptographicException("cipher set-up failed");
    // OpenSSL pads by default. Left on, it would add a block to data that is already whole blocks,
    // and when deciphering it would look for padding that the zero fill does not have.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // One block more than the input leaves room for what the final step may write; the resize
    // below cuts it to the real length.
    std::vector<std::uint8_t> output(input.size() + 16);
    int written = 0, last = 0;
    if (!input.empty() &&
        EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw Common::CryptographicException("cipher failed");
    // With padding off this adds no bytes, but it fails when the input was not whole blocks.
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &last) != 1)
        throw Common::CryptographicException("cipher failed");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Four characters for each group of 3 bytes begun, so 4 bytes give 8. EVP_EncodeBlock also
    // writes a closing zero, which falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text, std::size_t padding, const char* badText) {
    // Room for 3 bytes per group: "QUI=" decodes to 3 here and is cut to 2 for its one '='.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    // Must come before the cast below, which would turn a negative result into a huge size.
    if (n < 0) throw Common::FormatException(badText);
    // EVP_DecodeBlock counts the bytes the padding stands for.
    bytes.resize(static_cast<std::size_t>(n) - padding);
    return bytes;
}

}  // namespace Framework::Security::Cipher

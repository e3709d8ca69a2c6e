/*
 * Does the cipher work in the browser: key derivation and AES go to JavaScript, while Base64 is
 * worked out here in C++. The C++ functions pass heap addresses and lengths to the EM_JS
 * functions, which answer 1 once the output is written; another answer becomes a
 * CryptographicException. The output buffer must have its full size before the call, because the
 * JavaScript side only fills it.
 */
#include <emscripten.h>

#include <array>

#include "framework/Common/Exceptions.h"
#include "framework/Security/CipherPrimitives.h"

// The web's crypto library (frontends/web/lib/crypto-entry.js) answers synchronously from the
// module's JS glue; each call copies its inputs out of the wasm heap and its output back in.
// clang-format off
EM_JS(int, cr_web_pbkdf2_sha1, (const char* password, int passwordLength, const char* salt, int saltLength,
                                int iterations, unsigned char* key, int keyLength), {
    const out = globalThis.CrossroadsCrypto.pbkdf2Sha1(HEAPU8.slice(password, password + passwordLength),
                                                       HEAPU8.slice(salt, salt + saltLength), iterations, keyLength);
    HEAPU8.set(out, key);
    return 1;
});
// The addresses are offsets into HEAPU8, and slice copies the bytes out, so the library works on
// its own arrays. An exception in JavaScript is turned into 0, which the caller reports as a
// failed cipher.
EM_JS(int, cr_web_aes_cbc, (int encrypt, const unsigned char* key, const char* iv, const unsigned char* input,
                            int length, unsigned char* output), {
    try {
        const out = globalThis.CrossroadsCrypto.aesCbc(encrypt != 0, HEAPU8.slice(key, key + 16),
                                                       HEAPU8.slice(iv, iv + 16), HEAPU8.slice(input, input + length));
        // A longer result would write past the end of the output buffer, and a shorter one would
        // leave zeros that look like data.
        if (out.length != length) return 0;
        HEAPU8.set(out, output);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace Framework::Security::Cipher {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a Base64 character, 0 to 63, or -1 for others: 'b' gives 27. '=' gives -1 too, so
// the decoder has to deal with padding before it asks.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

void Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, std::span<std::uint8_t> key) {
    if (cr_web_pbkdf2_sha1(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), iterations, key.data(), static_cast<int>(key.size())) != 1)
        throw Common::CryptographicException("key derivation failed");
}

std::vector<std::uint8_t> Aes128Cbc(bool encrypt, std::span<const std::uint8_t> key, std::string_view iv,
                                    std::span<const std::uint8_t> input) {
    // The JavaScript side takes exactly 16 bytes from the key and IV addresses whatever their real
    // length, so a shorter one would be read past its end.
    if (key.size() != 16 || iv.size() != 16 || input.size() % 16 != 0)
        throw Common::CryptographicException("cipher set-up failed");
    std::vector<std::uint8_t> output(input.size());
    // Empty input skips the call and gives empty output.
    if (!input.empty() && cr_web_aes_cbc(encrypt ? 1 : 0, key.data(), iv.data(), input.data(),
                                         static_cast<int>(input.size()), output.data()) != 1)
        throw Common::CryptographicException("cipher failed");
    return output;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Packs up to 3 bytes into 24 bits and reads them as four 6-bit values: 4D 61 6E gives 19,
        // 22, 5, 46, which is "TWFu".
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        // Bytes past the end stay zero in the group and show as '=': a single 4D gives "TQ==".
        text += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text, std::size_t padding, const char* badText) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // The last `padding` positions count as zero bits, so '=' never reaches Sextet there;
            // anywhere else it is refused.
            bool fill = i + k >= text.size() - padding;
            int sextet = fill ? 0 : Sextet(text[i + k]);
            if (sextet < 0) throw Common::FormatException(badText);
            group = group << 6 | static_cast<std::uint32_t>(sextet);
        }
        // Each cast keeps the low 8 bits, which splits the 24 bits into three bytes again.
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        bytes.push_back(static_cast<std::uint8_t>(group));
    }
    // Each '=' stands for one byte that was not there: "TQ==" decodes to 4D 00 00 and is cut by 2
    // to 4D. With empty text the padding must be 0, or the size would wrap.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Framework::Security::Cipher

/*
 * Turns text or bytes into encrypted Base64 text and back under a password. SetKeys must succeed
 * first, since each run derives its key from the password and the installed salt. Encrypt fills up
 * with zero bytes, enciphers and encodes; Decrypt decodes, deciphers, replaces ill-formed UTF-8
 * and cuts the zeros at the end. The checks on Base64 and UTF-8 are done here, the cipher work in
 * the Cipher functions.
 */
#include "framework/Security/AES.h"

#include <array>
#include <cassert>
#include <stdexcept>

#include "framework/Common/Exceptions.h"
#include "framework/Security/CipherPrimitives.h"

namespace Framework::Security {
namespace {

using Common::CryptographicException;
using Common::FormatException;

struct Keys {
    std::string salt;
    std::string iv;
};

// The single salt and IV of the process, made on first use.
Keys& Installed() {
    static Keys keys;
    return keys;
}

std::array<std::uint8_t, AES::KeyLength / 8> DeriveKey(std::string_view password) {
    const Keys& keys = Installed();
    // SetKeys takes only a salt of 16 bytes, so an empty one means that it has not succeeded yet.
    if (keys.salt.empty()) throw std::logic_error("the protection keys are not installed");
    std::array<std::uint8_t, AES::KeyLength / 8> key{};
    Cipher::Pbkdf2HmacSha1(password, keys.salt, AES::Iterations, key);
    return key;
}

std::vector<std::uint8_t> Run(bool encrypt, std::span<const std::uint8_t> input, std::string_view password) {
    auto key = DeriveKey(password);
    // The fill is ours (zero bytes), never PKCS#7: stored values have always been written so.
    return Cipher::Aes128Cbc(encrypt, key, Installed().iv, input);
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

const char* const kBadBase64 =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
    "characters, or an illegal character among the padding characters.";

}  // namespace

void AES::SetKeys(std::string saltKey, std::string viKey) {
    if (saltKey.size() != 16 || viKey.size() != BlockSize)
        throw std::invalid_argument("the protection salt and IV must be 16 bytes each");
    Installed() = {std::move(saltKey), std::move(viKey)};
}

bool AES::HasKeys() { return !Installed().salt.empty(); }

std::string AES::Encrypt(std::span<const std::uint8_t> value, std::string_view password) {
    std::vector<std::uint8_t> filled(value.begin(), value.end());
    // Rounds up to whole blocks: 17 bytes become 32, while 16 stay 16 without an extra block and 0
    // stay 0.
    filled.resize((value.size() + BlockSize - 1) / BlockSize * BlockSize, 0);
    return ToBase64(Run(true, filled, password));
}

std::string AES::Encrypt(std::string_view value, std::string_view password) {
    return Encrypt(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()), password);
}

std::vector<std::uint8_t> AES::DecryptBytes(std::string_view value, std::string_view password) {
    auto cipher = FromBase64(value);
    // CBC deciphers whole blocks only, so 20 bytes are refused here. Empty input passes and gives
    // an empty result.
    if (cipher.size() % BlockSize != 0) throw CryptographicException("Length of the data to decrypt is invalid.");
    return Run(false, cipher, password);
}

std::string AES::Decrypt(std::string_view value, std::string_view password) {
    auto plain = DecryptBytes(value, password);
    std::string text = DecodeUtf8Lossy(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
    // The fill cannot be told from zero bytes that ended the value itself, so both are cut; a text
    // of nothing but zeros becomes empty. DecryptBytes keeps them.
    auto end = text.find_last_not_of('\0');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string AES::ToBase64(std::span<const std::uint8_t> bytes) { return Cipher::Base64Encode(bytes); }

std::vector<std::uint8_t> AES::FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    // Counted after the white space is gone, so line breaks inside the text do not matter.
    if (clean.size() % 4 != 0) throw FormatException(kBadBase64);
    std::size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    // At most two '=' count as padding, so any other one fails here: in "A===" the padding is 2
    // and the '=' at index 1 is refused.
    for (std::size_t i = 0; i + padding < clean.size(); ++i)
        if (!IsBase64Char(clean[i])) throw FormatException(kBadBase64);
    if (clean.empty()) return {};
    return Cipher::Base64Decode(clean, padding, kBadBase64);
}

namespace {

// Length of the well-formed sequence starting at `i`, or 0 with `bad` set to how many bytes
// form the ill-formed prefix (the maximal subpart, which becomes one U+FFFD).
std::size_t Utf8Sequence(std::string_view s, std::size_t i, std::size_t& bad) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = b(i);
    // Even a bad lead byte counts as one, so a caller that skips `bad` bytes moves forward each
    // time.
    bad = 1;
    if (lead < 0x80) return 1;
    std::size_t length;
    // Range of the second byte. The special leads below narrow it to keep out overlong forms (E0,
    // F0), surrogates (ED) and values above U+10FFFF (F4).
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only start overlong forms, so the two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        // A sequence cut off by the end is ill-formed, and `bad` covers the bytes accepted so far:
        // E2 82 at the end leaves it at 2.
        if (i + k >= s.size()) return 0;
        unsigned char c = b(i + k);
        if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return 0;
        bad = k + 1;
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t bad = 0, n = Utf8Sequence(bytes, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string DecodeUtf8Lossy(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t bad = 0, n = Utf8Sequence(bytes, i, bad);
        // For 41 E2 82 42 the result is A, one U+FFFD for the two bytes E2 82, and B: the byte
        // that broke the sequence is read again as a new start.
        if (n == 0) {
            text += "\xEF\xBF\xBD";
            i += bad;
        } else {
            text.append(bytes.substr(i, n));
            i += n;
        }
    }
    return text;
}

}  // namespace Framework::Security

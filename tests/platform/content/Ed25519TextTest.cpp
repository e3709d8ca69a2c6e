// The key and signature texts both builds read before any check: exact lower-case hex, one
// optional line end after the signature (as manifest.sig is written), nothing else.
#include <gtest/gtest.h>

#include <string>

#include "../../support/Rfc8032.h"
#include "platform/content/Ed25519Text.h"

namespace {

using engine::content::Ed25519Text;

constexpr const char* kKey = testsupport::rfc8032::kPublicKey;
constexpr const char* kSig = testsupport::rfc8032::kSignature;

// A pair of texts and whether they can be read; nothing here checks a signature against a message.
struct TextCase {
    const char* name;
    std::string signature, key;
    bool readable;
};

class Ed25519TextReading : public ::testing::TestWithParam<TextCase> {};

TEST_P(Ed25519TextReading, ReadsOnlyExactHex) {
    const TextCase& c = GetParam();
    auto text = Ed25519Text::Read(c.signature, c.key);
    // An assertion that ends the test on a mismatch, so the lines below never read a missing
    // value.
    ASSERT_EQ(text.has_value(), c.readable);
    if (!text) return;
    // The first and last bytes show that each pair of digits is read high digit first and that
    // both ends are filled.
    EXPECT_EQ(text->signature.front(), 0xe5);
    EXPECT_EQ(text->signature.back(), 0x0b);
    EXPECT_EQ(text->publicKey.front(), 0xd7);
    EXPECT_EQ(text->publicKey.back(), 0x1a);
    std::string sig(kSig);
    // Turning all the bytes back into hex covers the ones in between.
    EXPECT_EQ(engine::content::ToHex(std::string(text->signature.begin(), text->signature.end())), sig);
}

// Works on its own copy, so the shared constants stay unchanged. The length stays the same, and
// `at` must lie inside the text.
std::string With(std::string hex, std::size_t at, char c) {
    hex[at] = c;
    return hex;
}

// Index 127 is the last of the signature's 128 digits, so a check that stops early would miss it.
// The key begins with 'd', so 'D' keeps its value and only the case is wrong. Dropping 2
// characters removes a whole byte, while dropping 1 leaves an odd count. The newline allowed after
// a signature is refused after a key.
INSTANTIATE_TEST_SUITE_P(
    Texts, Ed25519TextReading,
    ::testing::Values(TextCase{"Plain", kSig, kKey, true},
                      TextCase{"WithTheFileNewline", std::string(kSig) + "\n", kKey, true},
                      TextCase{"TwoNewlines", std::string(kSig) + "\n\n", kKey, false},
                      TextCase{"WindowsLineEnd", std::string(kSig) + "\r\n", kKey, false},
                      TextCase{"LeadingBlank", std::string(" ") + kSig, kKey, false},
                      TextCase{"ShortSignature", std::string(kSig).substr(2), kKey, false},
                      TextCase{"LongSignature", std::string(kSig) + "00", kKey, false},
                      TextCase{"NotHexInTheSignature", With(kSig, 127, 'g'), kKey, false},
                      TextCase{"UpperCaseKey", kSig, With(kKey, 0, 'D'), false},
                      TextCase{"ShortKey", kSig, std::string(kKey).substr(1), false},
                      TextCase{"KeyWithNewline", kSig, std::string(kKey) + "\n", false},
                      TextCase{"Empty", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

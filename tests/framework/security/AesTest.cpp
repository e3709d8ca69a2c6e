// AES of the protected preferences against ciphertexts made by the .NET runtime, both directions.
#include <gtest/gtest.h>

#include "ProtectionFixture.h"
#include "framework/Common/Exceptions.h"
#include "framework/Security/AES.h"
#include "framework/Security/SafePlayerPrefs.h"

using Framework::Security::AES;
using Framework::Security::SafePlayerPrefs;

namespace {

// Checks the AES layer against ciphertexts made by the .NET runtime, so that preferences written
// on either side stay readable on the other. Load turns one member of the vector file into named
// parameters, and the two parameterized fixtures install the shipped keys before their cases run.
// AES and SafePlayerPrefs hold the keys in static state, so a test that changes them has to put
// the shipped ones back. The plain tests cover raw decryption, changed or badly sized keys and a
// wrong password; the last suite covers UTF-8 checking and replacement, which needs no keys.
struct Vector {
    std::string name;
    nlohmann::json data;
};

// The running index makes the test names unique: "vectors" gives vectors0, vectors1 and so on, so
// inserting a case in the middle of the file renames those after it.
std::vector<Vector> Load(const char* member) {
    std::vector<Vector> cases;
    int i = 0;
    // The parsed document needs a name here: looping over a member of a temporary would leave the
    // loop reading destroyed data.
    auto all = ProtectedPrefsVectors();
    for (const auto& v : all[member]) cases.push_back({std::string(member) + std::to_string(i++), v});
    return cases;
}

class AesVector : public ::testing::TestWithParam<Vector> {
protected:
    void SetUp() override { InstallShippedProtection(); }
};

// If the settings and the vector file drift apart, this test names the cause, where the ciphertext
// comparisons would merely show unequal texts.
TEST(AesSettings, ShippedSettingsAreTheOnesTheVectorsWereMadeWith) {
    auto vectors = ProtectedPrefsVectors();
    auto settings = engine::BuildSettings::Load(std::string(CROSSROADS_SOURCE_DIR) + "/config/build-settings.json");
    EXPECT_EQ(settings.GetString("secretKey"), vectors["secretKey"]);
    EXPECT_EQ(settings.GetString("SaltKey"), vectors["saltKey"]);
    EXPECT_EQ(settings.GetString("VIKey"), vectors["viKey"]);
}

TEST_P(AesVector, EncryptGivesTheNetCiphertextAndDecryptGivesThePlaintextBack) {
    const auto& v = GetParam().data;
    std::string plaintext = v["plaintext"];
    std::string ciphertext = v["ciphertext"];
    // Both sides count UTF-8 bytes, not characters, so a vector damaged while loading is noticed
    // before the cipher is blamed.
    EXPECT_EQ(plaintext.size(), v["utf8Length"].get<std::size_t>());
    EXPECT_EQ(AES::Encrypt(plaintext, SafePlayerPrefs::secretKey()), ciphertext);
    EXPECT_EQ(AES::Decrypt(ciphertext, SafePlayerPrefs::secretKey()), plaintext);
    // This compares the raw cipher bytes, not the length of the Base64 text, which is a third
    // longer.
    EXPECT_EQ(AES::FromBase64(ciphertext).size(), v["cipherLength"].get<std::size_t>());
}

INSTANTIATE_TEST_SUITE_P(Net, AesVector, ::testing::ValuesIn(Load("vectors")),
                         [](const auto& info) { return info.param.name; });

class AesDecryptCase : public ::testing::TestWithParam<Vector> {
protected:
    void SetUp() override { InstallShippedProtection(); }
};

// Inputs only a reader meets: NULs, white space in the Base64, missing padding, partial blocks.
TEST_P(AesDecryptCase, ReadsOrFailsAsTheNetReaderDoes) {
    const auto& v = GetParam().data;
    std::string ciphertext = v["ciphertext"];
    if (v["ok"].get<bool>()) {
        EXPECT_EQ(AES::Decrypt(ciphertext, SafePlayerPrefs::secretKey()), v["plaintext"].get<std::string>())
            << v["note"];
        return;
    }
    // The .NET exception name from the vector selects the C++ type to expect. A name without a
    // counterpart here fails the test instead of passing unnoticed.
    std::string exception = v["exception"];
    if (exception == "System.FormatException")
        EXPECT_THROW(AES::Decrypt(ciphertext, SafePlayerPrefs::secretKey()), Framework::Common::FormatException)
            << v["note"];
    else if (exception == "System.Security.Cryptography.CryptographicException")
        EXPECT_THROW(AES::Decrypt(ciphertext, SafePlayerPrefs::secretKey()), Framework::Common::CryptographicException)
            << v["note"];
    else
        FAIL() << "unexpected exception kind " << exception;
}

INSTANTIATE_TEST_SUITE_P(Net, AesDecryptCase, ::testing::ValuesIn(Load("decryptCases")),
                         [](const auto& info) { return info.param.name; });

TEST(Aes, RawDecryptKeepsTheZeroFill) {
    InstallShippedProtection();
    auto bytes = AES::DecryptBytes("DraVICjDSbIrWWbWS0Gf/I==", SafePlayerPrefs::secretKey());
    // The assertion stops the test on a wrong length, because the lines below index up to byte 15.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[15], 0);
}

TEST(Aes, AnotherPasswordOrSaltGivesAnotherCiphertext) {
    InstallShippedProtection();
    auto shipped = AES::Encrypt(std::string_view("hello"), SafePlayerPrefs::secretKey());
    EXPECT_NE(AES::Encrypt(std::string_view("hello"), "Other123"), shipped);
    // SetKeys replaces the salt for the whole process while the password stays the shipped one, so
    // the salt alone accounts for the different ciphertext.
    AES::SetKeys("another-salt-16b", "1nit-V3ct0r:0042");
    EXPECT_NE(AES::Encrypt(std::string_view("hello"), SafePlayerPrefs::secretKey()), shipped);
    // Puts the shipped salt back for tests that run later in the same process.
    InstallShippedProtection();
}

// Under the wrong password the blocks decipher to noise; the reader gives replacement characters
// rather than failing, as the runtime's UTF-8 decoder does.
TEST(Aes, WrongPasswordDecryptsToNoiseNotToAFailure) {
    InstallShippedProtection();
    std::string text;
    EXPECT_NO_THROW(text = AES::Decrypt("rH3L9ih4hxEX7WUjieLFKpeE66abPfz8cqTj0xtebT8=", "Wrong123"));
    EXPECT_NE(text, "Gift 🎁 and star ⭐!");
    EXPECT_TRUE(Framework::Security::IsValidUtf8(text));
}

TEST(Aes, KeysOfTheWrongLengthAreRefused) {
    // The three calls miss the expected length in different ways: a salt that is too short, a
    // vector one character too long at 17, and a password of seven characters.
    EXPECT_THROW(AES::SetKeys("short", "1nit-V3ct0r:0042"), std::invalid_argument);
    EXPECT_THROW(AES::SetKeys("s4Lt-K3y.Pr3fs01", "1nit-V3ct0r:00421"), std::invalid_argument);
    EXPECT_THROW(SafePlayerPrefs::SetSecretKey("Q7mK2xP"), std::invalid_argument);
}

struct Utf8Case {
    std::string name;
    std::string bytes;
    bool valid;
    std::string lossy;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, IsCheckedAndReplacedPerIllFormedPart) {
    const auto& c = GetParam();
    EXPECT_EQ(Framework::Security::IsValidUtf8(c.bytes), c.valid);
    EXPECT_EQ(Framework::Security::DecodeUtf8Lossy(c.bytes), c.lossy);
}

// Replacement goes by ill-formed part, not by byte or by sequence. C0 can never start a character,
// so C0 AF gives two marks; ED may not be followed by A0, so the surrogate gives three; E2 82 is a
// sound beginning cut short, so it gives one. The literal "a\x80" "b" is split because the hex
// escape would otherwise swallow the b.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8,
    ::testing::Values(Utf8Case{"Ascii", "abc", true, "abc"},
                      Utf8Case{"TwoThreeFour", "é€🎁", true, "é€🎁"},
                      Utf8Case{"LoneContinuation", "a\x80" "b", false, "a\xEF\xBF\xBD" "b"},
                      Utf8Case{"Overlong", "\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Utf8Case{"TruncatedAtEnd", "a\xE2\x82", false, "a\xEF\xBF\xBD"}),
    [](const auto& info) { return info.param.name; });

}  // namespace

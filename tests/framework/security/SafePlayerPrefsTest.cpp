// Protected preferences over a real store: stored texts are ciphertexts, defaults skip decryption.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "ProtectionFixture.h"
#include "framework/Common/Exceptions.h"
#include "framework/Security/SafePlayerPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

using Framework::Security::SafePlayerPrefs;

namespace {

// Runs SafePlayerPrefs over a real preferences store in a temporary directory and looks at both
// ends: the value the caller gets back and the text that was stored. Values are encrypted on the
// way in and decrypted on the way out, except where the stored text equals the default's text. The
// tests also write raw texts straight into the store, to reach states that the protected setters
// would not produce.
class SafePlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallShippedProtection(); }
    // The directory is declared before the store, so it exists when the store takes its path and
    // is removed after the store is gone.
    testsupport::TempDir dir;
    engine::PrefsStore store{engine::PrefsStore::FileIn(dir.path())};
};

TEST_F(SafePlayerPrefsTest, MissingAdEnableStatusIsTheDefaultWithoutDecryption) {
    EXPECT_EQ(SafePlayerPrefs::GetInt("adEnableStatus", 1), 1);
    // A stored text equal to the default's text is returned as is: "1" is no ciphertext at all.
    store.SetString("adEnableStatus", "1");
    EXPECT_EQ(SafePlayerPrefs::GetInt("adEnableStatus", 1), 1);
}

TEST_F(SafePlayerPrefsTest, StoredValueIsTheNetCiphertextAndReadsBack) {
    SafePlayerPrefs::SetInt("adEnableStatus", 0);
    EXPECT_EQ(store.TypeOf("adEnableStatus"), engine::PrefType::String);
    // The single character fills one 16-byte block, which makes 24 characters of Base64.
    EXPECT_EQ(store.GetString("adEnableStatus"), "I77QpZNqgqqoojPI/DqKkA==");
    EXPECT_EQ(SafePlayerPrefs::GetInt("adEnableStatus", 1), 0);
}

TEST_F(SafePlayerPrefsTest, TextsOfSixteenBytesAndMoreReadBackUnchanged) {
    for (std::string text : {"abcdefghijklmnop", "abcdefghijklmnopq", "0123456789abcdefghijklmnopqrstuv",
                             "Привет мир, это длинный текст"}) {
        SafePlayerPrefs::SetString("t", text);
        EXPECT_EQ(SafePlayerPrefs::GetString("t", ""), text);
        // No extra block for an exact multiple of 16 bytes.
        std::size_t blocks = (text.size() + 15) / 16;
        // Base64 turns every started group of 3 bytes into 4 characters, and adding 2 before the
        // division rounds up. A text of 17 bytes takes 2 blocks, so 32 bytes, 11 groups and 44
        // characters.
        EXPECT_EQ(store.GetString("t").size(), 4 * ((blocks * 16 + 2) / 3)) << text;
    }
}

TEST_F(SafePlayerPrefsTest, FloatsTravelAsTheirDefaultText) {
    SafePlayerPrefs::SetFloat("f", 3.14159265f);
    // The float is stored as text with seven significant digits, so digits beyond those are lost
    // and the value read back is 3.141593.
    EXPECT_EQ(SafePlayerPrefs::GetString("f", ""), "3.141593");
    EXPECT_FLOAT_EQ(SafePlayerPrefs::GetFloat("f", 0), 3.141593f);
    EXPECT_EQ(SafePlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
}

TEST_F(SafePlayerPrefsTest, BadStoredValuesFailWithTheirKindOfError) {
    store.SetString("notBase64", "not base64!");
    EXPECT_THROW(SafePlayerPrefs::GetString("notBase64", ""), Framework::Common::FormatException);
    // This text is well-formed Base64, so decoding succeeds and the failure comes from the cipher,
    // which needs whole 16-byte blocks.
    store.SetString("partialBlock", "AAAAAAAAAAAAAAAAAAAA");
    EXPECT_THROW(SafePlayerPrefs::GetString("partialBlock", ""), Framework::Common::CryptographicException);
    SafePlayerPrefs::SetString("word", "hello");
    // Decryption succeeds here; it is reading "hello" as a number that fails.
    EXPECT_THROW(SafePlayerPrefs::GetInt("word", 0), Framework::Common::FormatException);
}

}  // namespace

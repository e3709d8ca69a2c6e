/*
 * Encrypts values before they reach the engine's preferences and decrypts them on the way back.
 * Ints and floats travel as text through SetString and GetString, so those two do all the
 * ciphering. The secret must be installed before the first write or the first read that has to
 * decrypt.
 */
#include "framework/Security/SafePlayerPrefs.h"

#include <stdexcept>

#include "framework/Common/NumberText.h"
#include "framework/Security/AES.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Framework::Security {
namespace {

// A function-local static is built on first use, so callers in other static initialisers find it
// ready.
std::string& Secret() {
    static std::string key;
    return key;
}

}  // namespace

void SafePlayerPrefs::SetSecretKey(std::string key) {
    // Checked before the assignment, so a rejected key leaves the earlier one in place.
    if (key.size() != 8) throw std::invalid_argument("the protection password must be 8 characters");
    Secret() = std::move(key);
}

const std::string& SafePlayerPrefs::secretKey() {
    // Empty can only mean not yet set, since SetSecretKey accepts nothing but 8 characters.
    if (Secret().empty()) throw std::logic_error("the protection password is not installed");
    return Secret();
}

void SafePlayerPrefs::SetString(std::string_view _key, std::string_view _value) {
    engine::PlayerPrefs::SetString(_key, AES::Encrypt(_value, secretKey()));
}

std::string SafePlayerPrefs::GetString(std::string_view _key, std::string_view _defValue) {
    std::string text = engine::PlayerPrefs::GetString(_key, _defValue);
    if (text == _defValue) return text;
    return AES::Decrypt(text, secretKey());
}

void SafePlayerPrefs::SetInt(std::string_view _key, int _value) { SetString(_key, std::to_string(_value)); }

int SafePlayerPrefs::GetInt(std::string_view _key, int _defValue) {
    return Common::ParseInt(GetString(_key, std::to_string(_defValue)));
}

void SafePlayerPrefs::SetFloat(std::string_view _key, float _value) { SetString(_key, Common::FormatFloat(_value)); }

float SafePlayerPrefs::GetFloat(std::string_view _key, float _defValue) {
    return Common::ParseFloat(GetString(_key, Common::FormatFloat(_defValue)));
}

}  // namespace Framework::Security

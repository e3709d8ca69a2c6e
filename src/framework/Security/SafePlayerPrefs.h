// Protected preferences: values stored as AES text under their keys.
#pragma once

#include <string>
#include <string_view>

namespace Framework::Security {

class SafePlayerPrefs {
public:
    // The password of the protected values, a build setting (8 letters or digits).
    static void SetSecretKey(std::string key);
    static const std::string& secretKey();

    static void SetString(std::string_view _key, std::string_view _value);
    // A stored text equal to the default (a missing key included) is the default itself and is
    // not deciphered.
    static std::string GetString(std::string_view _key, std::string_view _defValue);
    static void SetInt(std::string_view _key, int _value);
    static int GetInt(std::string_view _key, int _defValue);
    static void SetFloat(std::string_view _key, float _value);
    static float GetFloat(std::string_view _key, float _defValue);
};

}  // namespace Framework::Security

/*
 * Copies three build-setting strings into the static state of AES and SafePlayerPrefs.
 */
#include "framework/Security/ProtectionSettings.h"

#include "framework/Security/AES.h"
#include "framework/Security/SafePlayerPrefs.h"
#include "platform/settings/BuildSettings.h"

namespace Framework::Security {

void ApplyProtectionSettings(const engine::BuildSettings& settings) {
    AES::SetKeys(settings.GetString("SaltKey"), settings.GetString("VIKey"));
    // Throws std::invalid_argument unless the string has exactly 8 characters.
    SafePlayerPrefs::SetSecretKey(settings.GetString("secretKey"));
}

}  // namespace Framework::Security

// Installs the shipped protection constants, the ones the reference vectors were made with.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/Security/ProtectionSettings.h"
#include "platform/settings/BuildSettings.h"

inline nlohmann::json ProtectedPrefsVectors() {
    std::ifstream in(std::string(CROSSROADS_VECTORS_DIR) + "/aes/protected-prefs.json");
    return nlohmann::json::parse(in);
}

inline void InstallShippedProtection() {
    auto settings = engine::BuildSettings::Load(std::string(CROSSROADS_SOURCE_DIR) + "/config/build-settings.json");
    Framework::Security::ApplyProtectionSettings(settings);
}

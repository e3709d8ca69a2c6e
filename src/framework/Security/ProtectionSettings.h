// Installs the protection constants (secretKey, SaltKey, VIKey) from the build settings.
#pragma once

namespace engine {
class BuildSettings;
}

namespace Framework::Security {

void ApplyProtectionSettings(const engine::BuildSettings& settings);

}  // namespace Framework::Security

// Any bytes as a settings file over the shipped declarations: applied or refused with a
// SettingsError, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/settings/BuildSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::BuildSettings shipped = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-settings-" + std::to_string(getpid()) + ".json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::BuildSettings settings = shipped;
    try {
        settings.ApplyFile(file);
    } catch (const engine::SettingsError&) {
    }
    return 0;
}

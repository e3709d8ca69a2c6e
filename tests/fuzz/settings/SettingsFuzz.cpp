// Any bytes through the build-settings readers, picked by the first byte: "F" a settings file
// over the shipped declarations, "D" a declarations file, "S" one --set assignment a line.
// Each is applied or refused with a SettingsError, never a crash; a refused file changes
// nothing, and every value that gets in is one its form accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/settings/BuildSettings.h"

namespace {

void CheckEveryValue(const engine::BuildSettings& settings) {
    for (const auto& name : settings.Names()) {
        const engine::Setting* s = settings.Find(name);
        std::string why;
        if (!s || !s->form.Accepts(s->value, why)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::BuildSettings shipped = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    static const std::string shippedDump = shipped.Dump();
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string origin = "/fuzz/settings.json";
    switch (data[0]) {
    case 'D':
        try {
            CheckEveryValue(engine::BuildSettings::LoadText(text, origin));
        } catch (const engine::SettingsError&) {
        }
        break;
    case 'S': {
        engine::BuildSettings settings = shipped;
        while (!text.empty()) {
            auto newline = text.find('\n');
            std::string before = settings.Dump();
            try {
                settings.ApplyOverride(text.substr(0, newline));
            } catch (const engine::SettingsError&) {
                if (settings.Dump() != before) std::abort();
            }
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        }
        CheckEveryValue(settings);
        break;
    }
    default: {
        engine::BuildSettings settings = shipped;
        try {
            settings.ApplyText(text, origin);
        } catch (const engine::SettingsError&) {
            if (settings.Dump() != shippedDump) std::abort();
        }
        CheckEveryValue(settings);
        break;
    }
    }
    return 0;
}

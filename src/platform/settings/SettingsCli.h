// The --settings / --set flags every binary offers, and loading the settings they name.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings/BuildSettings.h"

namespace engine {

struct SettingsOptions {
    std::vector<std::string> files;
    std::vector<std::string> overrides;
};

void AddSettingsOptions(CLI::App& app, SettingsOptions& options);

// The defaults, then every --settings file in order, then every --set in order.
BuildSettings LoadSettings(const SettingsOptions& options,
                           const std::filesystem::path& defaultsFile = BuildSettings::DefaultFile());

// The shipped settings: the defaults and, over the shipped defaults file, the build's own
// (BuildSettings::BuiltFile). What LoadSettings starts from, for a caller that needs both.
BuildSettings LoadShippedSettings(const std::filesystem::path& defaultsFile = BuildSettings::DefaultFile());
// Every --settings file in order, then every --set in order, over `settings`.
void ApplySettingsOptions(BuildSettings& settings, const SettingsOptions& options);

}  // namespace engine

/*
 * Builds one run's settings in layers, each later one winning: the defaults, the build's own file,
 * the --settings files in the order given, then the --set overrides.
 */
#include "platform/settings/SettingsCli.h"

namespace engine {

// The options write into `options` when `app` parses, so it must live until then.
void AddSettingsOptions(CLI::App& app, SettingsOptions& options) {
    app.add_option("--settings", options.files, "Build settings file applied over the shipped defaults")
        ->type_name("FILE");
    app.add_option("--set", options.overrides, "Override one build setting (after the --settings files)")
        ->type_name("NAME=VALUE");
}

BuildSettings LoadSettings(const SettingsOptions& options, const std::filesystem::path& defaultsFile) {
    BuildSettings settings = LoadShippedSettings(defaultsFile);
    ApplySettingsOptions(settings, options);
    return settings;
}

BuildSettings LoadShippedSettings(const std::filesystem::path& defaultsFile) {
    BuildSettings settings = BuildSettings::Load(defaultsFile);
    // The build's own content package names its address and key; a run's own files come after.
    if (defaultsFile == BuildSettings::DefaultFile())
        if (auto built = BuildSettings::BuiltFile(); !built.empty()) settings.ApplyFile(built);
    return settings;
}

void ApplySettingsOptions(BuildSettings& settings, const SettingsOptions& options) {
    // Files go first wherever they stood on the command line. A failure throws and leaves the
    // earlier ones applied.
    for (const auto& file : options.files) settings.ApplyFile(file);
    for (const auto& assignment : options.overrides) settings.ApplyOverride(assignment);
}

}  // namespace engine

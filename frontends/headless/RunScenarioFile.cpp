#include "RunScenarioFile.h"

#include <optional>
#include <ostream>
#include <utility>
#include <variant>

#include "GameHost.h"
#include "Scenario.h"

namespace crossroads {

int RunScenarioFile(const std::string& file, RunnerOptions options, std::ostream& out, std::ostream& err) {
    std::string problem;
    auto text = ReadScenarioFile(file, problem);
    if (!text) {
        err << file << ": " << problem << std::endl;
        return 2;
    }
    engine::ComponentRegistry registry;
    engine::RegisterEngineTypes(registry);
    RegisterAllTypes(registry);
    // The settings the run starts from check the scenario's own; when they cannot be loaded the
    // run's start reports why. The shipped files are read once for the run and all its starts.
    std::optional<engine::BuildSettings> settings;
    try {
        options.shipped = std::make_shared<const engine::BuildSettings>(engine::LoadShippedSettings());
        settings = *options.shipped;
        engine::ApplySettingsOptions(*settings, options.settings);
    } catch (const engine::SettingsError&) {
        settings.reset();
    }
    auto parsed = ParseScenario(*text, registry, settings ? &*settings : nullptr);
    if (auto* error = std::get_if<ScenarioError>(&parsed)) {
        if (error->line > 0) err << file << ":" << error->line << ": " << error->reason << std::endl;
        else err << file << ": " << error->reason << std::endl;
        return 2;
    }
    ScenarioRunner runner(std::move(options), out);
    return runner.Run(std::get<Scenario>(parsed));
}

}  // namespace crossroads

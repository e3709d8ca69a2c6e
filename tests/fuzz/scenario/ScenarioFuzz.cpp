// Any bytes as a scenario file, parsed against every type the game registers and the shipped
// settings: a scenario or an error with its line, never a crash, and nothing the runner would
// trip over.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "GameHost.h"
#include "Scenario.h"

namespace {

const engine::ComponentRegistry& AllTypes() {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::RegisterEngineTypes(r);
        crossroads::RegisterAllTypes(r);
        return r;
    }();
    return registry;
}

// What the runner takes on trust from the parser.
void CheckBounds(const crossroads::Scenario& scenario) {
    using Limits = crossroads::ScenarioLimits;
    if (scenario.commands.size() > Limits::kMaxCommands) std::abort();
    for (const auto& cmd : scenario.commands) {
        bool seconds = std::isfinite(cmd.seconds) && cmd.seconds >= 0 && cmd.seconds <= Limits::kMaxSeconds;
        bool timeout = std::isfinite(cmd.timeout) && cmd.timeout >= 0 && cmd.timeout <= Limits::kMaxSeconds;
        bool count = cmd.count >= 0 && cmd.count <= Limits::kMaxFrames;
        bool index = cmd.target.index >= 0 && cmd.target.index <= Limits::kMaxIndex &&
                     cmd.condition.target.index >= 0 && cmd.condition.target.index <= Limits::kMaxIndex;
        if (!seconds || !timeout || !count || !index || !std::isfinite(cmd.condition.number)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    static const engine::BuildSettings shipped = engine::BuildSettings::Load(engine::BuildSettings::DefaultFile());
    auto parsed = crossroads::ParseScenario(text, AllTypes(), &shipped);
    if (auto* scenario = std::get_if<crossroads::Scenario>(&parsed)) CheckBounds(*scenario);
    return 0;
}

// Finding a component type by name, as scene reading and the scenario runner do for every
// component they name: what a lookup costs and how many heap allocations it makes. The names are
// longer than a short string keeps inline, so a lookup that built a key would show here.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "../AllocationCounter.h"
#include "platform/scene/ComponentRegistry.h"

namespace {

class LookupBenchPart : public engine::Component {};
class LookupBenchOtherPart : public engine::Component {};

void BM_ComponentRegistryFind(benchmark::State& state) {
    engine::ComponentRegistry registry;
    engine::RegisterEngineTypes(registry);
    registry.Register<LookupBenchPart>("LookupBenchPartWithALongName");
    registry.Register<LookupBenchOtherPart>("LookupBenchOtherPartWithALongName");
    // Views into a buffer, as a parsed scene file hands its type names over.
    const std::string text = "LookupBenchPartWithALongName LookupBenchOtherPartWithALongName NoSuchTypeWithALongName";
    const std::vector<std::string_view> names = {std::string_view(text).substr(0, 28),
                                                 std::string_view(text).substr(29, 33),
                                                 std::string_view(text).substr(63)};
    std::size_t found = 0;
    std::uint64_t before = bench::Allocations();
    for (auto _ : state)
        for (std::string_view name : names) found += registry.Find(name) != nullptr;
    auto lookups = static_cast<double>(state.iterations() * names.size());
    state.counters["allocs_per_lookup"] = static_cast<double>(bench::Allocations() - before) / lookups;
    state.counters["found"] = static_cast<double>(found) / lookups;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}
BENCHMARK(BM_ComponentRegistryFind);

}  // namespace

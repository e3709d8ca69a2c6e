// The tick dispatcher with many listeners: time per frame, and heap allocations per frame in
// steady state (expected 0).
#include <benchmark/benchmark.h>

#include "../AllocationCounter.h"
#include "framework/Frame/UpdateManager.h"
#include "platform/scene/Engine.h"

namespace {

// Hands the addresses of many near-empty listeners to one manager, then times whole engine frames
// and divides the allocations made meanwhile by the number of frames.
struct Ticker : Framework::Interfaces::ITick, Framework::Interfaces::ITickLate {
    long ticks = 0;
    void Tick() override { ++ticks; }
    void TickLate() override { ++ticks; }
};

void BM_UpdateManagerListeners(benchmark::State& state) {
    engine::Engine engine;
    auto& scene = engine.world().CreateScene("Bench");
    engine.world().CompleteLoad(scene);
    auto& manager = engine.world().CreateGameObject("UpdateManager").AddComponent<Framework::Managers::UpdateManager>();
    // Sized once and not grown afterwards, because AddTo receives element addresses that a
    // reallocation would leave dangling.
    std::vector<Ticker> tickers(static_cast<std::size_t>(state.range(0)));
    for (auto& t : tickers) manager.AddTo(&t);
    // These frames run before the allocation count is read, so one-off growth at the start is not
    // charged to the timed frames.
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
    std::uint64_t before = bench::Allocations();
    for (auto _ : state) engine.Step(1.0f / 60);
    // An average, so rare allocations show as fractions: 20 over 1,000 frames give 0.02.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateManagerListeners)->Arg(10000);

}  // namespace

// The object pool: hand-out and return of a stocked pool, with heap allocations per hand-out
// (expected 0 once the pool has held its peak).
#include <benchmark/benchmark.h>

#include <memory>

#include "../AllocationCounter.h"
#include "framework/Pool/PoolManager.h"
#include "framework/Pool/RegisterPoolTypes.h"
#include "platform/scene/Engine.h"

namespace {

void BM_PoolHandOutAndReturn(benchmark::State& state) {
    engine::Engine engine;
    RegisterPoolTypes(engine.registry());
    auto& scene = engine.world().CreateScene("Bench");
    engine.world().CompleteLoad(scene);
    auto& manager = engine.world().CreateGameObject("PoolManager").AddComponent<PoolManager>();
    auto coin = engine::GameObject::Create("Coin");
    const auto batch = static_cast<std::size_t>(state.range(0));
    manager.CreatePool("coin", coin.get(), static_cast<int>(batch));
    std::vector<engine::GameObject*> out(batch);

    auto round = [&] {
        for (std::size_t i = 0; i < batch; ++i) out[i] = manager.GetObject("coin", {1, 2, 0}, {});
        for (std::size_t i = 0; i < batch; ++i) manager.ReturnObjectToQueue(out[i]);
        // A frame drops the cancelled automatic returns; without it they pile up.
        engine.delayedCalls().Tick();
    };
    // One round lets the used dictionary and the delayed-call list reach their peak.
    round();
    engine.Step(1.0f / 60);
    std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        round();
        benchmark::DoNotOptimize(out.data());
    }
    const double handOuts = static_cast<double>(state.iterations()) * static_cast<double>(batch);
    state.counters["allocs/hand-out"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) / handOuts);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolHandOutAndReturn)->Arg(15)->Arg(1000);

}  // namespace

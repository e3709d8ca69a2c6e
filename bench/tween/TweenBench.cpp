// Cost of the tween service: a frame of 64,000 float tweens, and starting and killing tweens
// (allocations per start reported; the pool makes them 0 in steady state).
#include <benchmark/benchmark.h>

#include <vector>

#include "../AllocationCounter.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

namespace {

struct Stage {
    engine::Engine engine;
    engine::Tweens& tweens = engine::Tweens::Init();
    engine::Scene& scene = engine.world().CreateScene("Bench");
    Stage() { engine.world().CompleteLoad(scene); }
};

void BM_Update64kFloatTweens(benchmark::State& state) {
    Stage stage;
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i)
        engine::Tweens::Float(0, 1, 1, [v = &values[i]](float x) { *v = x; })
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    stage.tweens.Advance(0, 0);
    for (auto _ : state) {
        stage.tweens.Advance(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Update64kFloatTweens)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Allocations per start are counted over the timed loop, after a warm-up in which the pool and
// the service's lists reach their steady size.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    double allocations = static_cast<double>(bench::Allocations() - before);
    state.counters["allocs_per_tween"] = benchmark::Counter(allocations / static_cast<double>(state.iterations()));
}

void BM_FloatTweenStartKill(benchmark::State& state) {
    Stage stage;
    float sink = 0;
    auto start = [&] {
        engine::Tween t = engine::Tweens::Float(0, 1, 1, [&](float x) { sink = x; }).OnComplete([&] { sink = 2; });
        t.Kill();
    };
    for (int i = 0; i < 1000; ++i) start();
    std::uint64_t before = bench::Allocations();
    for (auto _ : state) start();
    ReportAllocations(state, before);
}
BENCHMARK(BM_FloatTweenStartKill);

void BM_MoveTweenStartKill(benchmark::State& state) {
    Stage stage;
    auto& go = stage.engine.world().CreateGameObject("Mover");
    auto start = [&] { engine::Tweens::Move(go.transform(), {1, 2, 3}, 1).SetEase(engine::Ease::OutBack).Kill(); };
    for (int i = 0; i < 1000; ++i) start();
    std::uint64_t before = bench::Allocations();
    for (auto _ : state) start();
    ReportAllocations(state, before);
}
BENCHMARK(BM_MoveTweenStartKill);

void BM_SequenceStartKill(benchmark::State& state) {
    Stage stage;
    auto& go = stage.engine.world().CreateGameObject("Mover");
    int calls = 0;
    auto start = [&] {
        engine::Tween seq = engine::Tweens::Sequence();
        seq.Append(engine::Tweens::Move(go.transform(), {1, 0, 0}, 1))
            .Append(engine::Tweens::Scale(go.transform(), 2, 1))
            .AppendCallback([&] { ++calls; });
        seq.Kill();
    };
    for (int i = 0; i < 1000; ++i) start();
    std::uint64_t before = bench::Allocations();
    for (auto _ : state) start();
    ReportAllocations(state, before);
}
BENCHMARK(BM_SequenceStartKill);

}  // namespace

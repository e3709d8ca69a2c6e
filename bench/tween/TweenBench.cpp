// Cost of the tween service: a frame of 64,000 float tweens beside the bare loop of the same
// easing, and starting and killing tweens (allocations per start reported; the pool makes them 0
// in steady state).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "../AllocationCounter.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {

struct Stage {
    engine::Engine engine;
    engine::Tweens& tweens = engine::Tweens::Init();
    engine::Scene& scene = engine.world().CreateScene("Bench");
    Stage() { engine.world().CompleteLoad(scene); }
};

// The limit of the same work: each value eased along the same curve from its own clock, in flat
// arrays, with nothing else done. A real tween also checks its state and calls its setter.
class BareEasing {
public:
    explicit BareEasing(int count) : clock_(static_cast<std::size_t>(count)), values_(static_cast<std::size_t>(count)) {}
    void Advance(float delta) {
        for (std::size_t i = 0; i < clock_.size(); ++i) {
            float t = clock_[i] + delta;
            t -= t >= 2 ? 2 : 0;  // a yoyo of one second each way
            clock_[i] = t;
            float position = t < 1 ? t : 2 - t;
            values_[i] = engine::EaseValue(engine::Ease::OutQuad, position);
        }
    }
    const float* data() const { return values_.data(); }

private:
    std::vector<float> clock_;
    std::vector<float> values_;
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
    BareEasing bare(count);
    // Both run in every iteration, one after the other, so that they share the machine's state.
    std::chrono::duration<double, std::micro> tweenTime{}, bareTime{};
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        stage.tweens.Advance(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
        auto middle = std::chrono::steady_clock::now();
        state.PauseTiming();
        auto bareBegin = std::chrono::steady_clock::now();
        bare.Advance(1.0f / 60);
        benchmark::DoNotOptimize(bare.data());
        bareTime += std::chrono::steady_clock::now() - bareBegin;
        state.ResumeTiming();
        tweenTime += middle - begin;
    }
    double iterations = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["tweens_us"] = tweenTime.count() / iterations;
    state.counters["bare_us"] = bareTime.count() / iterations;
    state.counters["tweens_to_bare"] = tweenTime.count() / bareTime.count();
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

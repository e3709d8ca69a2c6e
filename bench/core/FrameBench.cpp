// Cost of the frame loop itself: empty frames, many updating components, many tick listeners.
#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"

namespace {

// Both benchmarks load one scene and time engine steps of a fixed 1/60 s, so the gap between their
// figures is roughly what the component updates add.
class Counter : public engine::Component {
public:
    void Update() override { ++updates; }
    long updates = 0;
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    auto& scene = engine.world().CreateScene("Bench");
    engine.world().CompleteLoad(scene);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    engine::Engine engine;
    auto& scene = engine.world().CreateScene("Bench");
    engine.world().CompleteLoad(scene);
    for (int i = 0; i < state.range(0); ++i) engine.world().CreateGameObject("C").AddComponent<Counter>();
    // New components wait in a queue for their first update; one untimed step keeps that one-off
    // work out of the loop.
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    // Counts component updates, not frames: 100 iterations with 10,000 components report 1,000,000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000);

}  // namespace

// The real game frame: the shipped game started headless on a fresh data dir, played to level
// 1's first choice panel, then stepped at 60 Hz while the panel waits for the pick. Reports the
// frame's cost, its heap allocations and, from the same run, an empty engine frame and the ratio
// of the frame to its 20 µs budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "../AllocationCounter.h"
#include "GameHost.h"
#include "gameplay/choose/ChoosePanelView.h"
#include "platform/core/Log.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kBudgetMicros = 20;

class FreshDataDir {
public:
    FreshDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crossroads-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data dir");
        path_ = pattern;
    }
    ~FreshDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FreshDataDir(const FreshDataDir&) = delete;
    FreshDataDir& operator=(const FreshDataDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

crossroads::HostOptions Options(const std::filesystem::path& dataDir) {
    crossroads::HostOptions options;
    options.contentDir = crossroads::DefaultContentDir();
    options.dataDir = dataDir;
    options.settings.overrides = {"randomSeed=1"};
    return options;
}

bool PanelShown(crossroads::GameHost& host) {
    auto* view = host.engine().world().FindObjectOfType<ChoosePanelView>(true);
    return view && view->visual && view->visual->activeInHierarchy();
}

// Microseconds an engine with one empty loaded scene takes a frame: the floor of any frame.
double EmptyFrameMicros() {
    engine::Engine bare;
    auto& scene = bare.world().CreateScene("Bare");
    bare.world().CompleteLoad(scene);
    constexpr int kFrames = 20000;
    for (int i = 0; i < 100; ++i) bare.Step(kFrame);
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) bare.Step(kFrame);
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
    return spent.count() / kFrames;
}

void BM_LevelOneFrameAtChoicePanel(benchmark::State& state) {
    int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    FreshDataDir dir;
    double frameMicros = 0;
    {
        crossroads::GameHost host(Options(dir.path()));
        host.Start();
        int frames = 0;
        for (; frames < 20 * 60 && !PanelShown(host); ++frames) host.Step(kFrame);
        if (!PanelShown(host)) {
            state.SkipWithError("level 1's choice panel did not open within 20 s");
            return;
        }
        // Let the panel's opening animations settle: the frame measured is the one that repeats.
        for (int i = 0; i < 3 * 60; ++i) host.Step(kFrame);
        std::uint64_t before = bench::Allocations();
        auto begin = std::chrono::steady_clock::now();
        for (auto _ : state) host.Step(kFrame);
        std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
        double iterations = static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / iterations;
        frameMicros = spent.count() / iterations;
        if (!PanelShown(host)) state.SkipWithError("the choice panel closed while measured");
    }
    double empty = EmptyFrameMicros();
    state.counters["frame_us"] = frameMicros;
    state.counters["empty_engine_frame_us"] = empty;
    state.counters["frame_to_empty"] = frameMicros / empty;
    state.counters["frame_to_budget"] = frameMicros / kBudgetMicros;
    engine::Log::RemoveSink(quiet);
}
BENCHMARK(BM_LevelOneFrameAtChoicePanel)->Unit(benchmark::kMicrosecond);

}  // namespace

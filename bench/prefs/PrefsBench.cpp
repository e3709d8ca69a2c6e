// The preference store: durable sets (one fsync'd commit each), cached gets, and the writes of a
// won level, which must fit in one frame (16.7 ms at 60 Hz).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace {

struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crossroads-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchDir() { std::filesystem::remove_all(path); }
};

void DurableSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::PrefsStore store(engine::PrefsStore::FileIn(dir.path));
    int i = 0;
    for (auto _ : state) store.SetInt("currentcoinValue", ++i);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DurableSetInt)->Unit(benchmark::kMicrosecond);

void CachedGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::PrefsStore store(engine::PrefsStore::FileIn(dir.path));
    for (int k = 0; k < 200; ++k) store.SetInt("s" + std::to_string(k), k);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("s137", 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CachedGetInt);

// What a win stores: coins and their cap, the progress numbers and the level's stars.
void WinWrites(benchmark::State& state) {
    BenchDir dir;
    engine::PrefsStore store(engine::PrefsStore::FileIn(dir.path));
    int level = 1;
    for (auto _ : state) {
        ++level;
        store.SetInt("currentcoinValue", 50 * level);
        store.SetInt("maxcoinValue", 300000);
        store.SetInt("currentLevel", level);
        store.SetInt("maxCompletedLevel", level - 1);
        store.SetInt("s" + std::to_string(level - 1), 3);
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(WinWrites)->Unit(benchmark::kMillisecond);

}  // namespace

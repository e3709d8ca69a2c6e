// Level load cost: parsing a level file alone, against parsing it and building its objects and
// a live copy, as the loader does, with the ratio of the two measured in one run; the generated
// sizes, and the growth from 1,000 to 10,000 objects, show whether the cost grows linearly. They
// run with the allocator's own settings, as the game does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "levels/RegisterLevelTypes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"

namespace {

// A level of `objects` objects: a root, a hero, and props in groups of ten, one in three with a
// star view that refers to its neighbours (references and component fields cost something).
std::string GeneratedLevel(int objects) {
    nlohmann::json list = nlohmann::json::array();
    list.push_back({{"id", 1}, {"name", "Level"}, {"parent", nullptr}});
    list.push_back({{"id", 2}, {"name", "Hero"}, {"tag", "Hero"}, {"parent", 1}, {"transform", {{"position", {-3, 0}}}}});
    int id = 3;
    int group = 1;
    for (int i = 2; i < objects; ++i) {
        nlohmann::json o = {{"id", id}, {"name", "Prop" + std::to_string(i)}, {"parent", i % 10 == 2 ? 1 : group},
                            {"transform", {{"position", {i % 17, i % 5}}, {"scale", {1, 1, 1}}}}};
        if (i % 10 == 2) group = id;
        if (i % 3 == 0)
            o["components"] = {{{"type", "StarViewUI"}, {"id", id + 1},
                                {"fields", {{"star1Obj", {{"ref", 2}}}, {"star2Obj", {{"ref", group}}}, {"isInverse", true}}}}};
        list.push_back(o);
        id += 2;
    }
    return nlohmann::json{{"objects", list}}.dump(1);
}

struct Setup {
    engine::Engine engine{{}};
    Setup() { RegisterLevelTypes(engine.registry()); }
};

void BM_LevelParseOnly(benchmark::State& state) {
    std::string text = GeneratedLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetComplexityN(state.range(0));
}

struct PlacingMicros {
    double place = 0;  // read + copy + free
    double read = 0;   // the file read into a detached tree
    double copy = 0;   // the live copy of the tree
    double free = 0;   // freeing the read tree
    double destroy = 0;
    void operator+=(const PlacingMicros& o) {
        place += o.place, read += o.read, copy += o.copy, free += o.free, destroy += o.destroy;
    }
};

// Parses the text, builds its objects and a live copy under `folder`, as the loader does; then
// destroys the copy at once, as clearing the level folder does at the end of a frame.
PlacingMicros PlaceMicros(engine::Engine& engine, engine::PrefabLoader& loader, engine::GameObject& folder, const std::string& text) {
    using Micros = std::chrono::duration<double, std::micro>;
    auto begin = std::chrono::steady_clock::now();
    auto roots = loader.BuildText(text, "Level.json");
    auto read = std::chrono::steady_clock::now();
    engine::GameObject& copy = engine::Instantiate(*roots.front(), &folder);
    benchmark::DoNotOptimize(&copy);
    auto copied = std::chrono::steady_clock::now();
    roots.clear();
    auto placed = std::chrono::steady_clock::now();
    engine.world().DestroyImmediate(&copy);
    auto destroyed = std::chrono::steady_clock::now();
    // As a frame of the game would: the copy's components were queued for their first update,
    // and the queue would otherwise grow with every iteration.
    engine.world().RunPendingStarts();
    return {Micros(placed - begin).count(), Micros(read - begin).count(), Micros(copied - read).count(),
            Micros(placed - copied).count(), Micros(destroyed - placed).count()};
}

double ParseMicros(const std::string& text) {
    auto begin = std::chrono::steady_clock::now();
    auto doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
    doc = nullptr;
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
    return spent.count();
}

struct PlacingStage {
    Setup s;
    engine::Scene& scene = s.engine.world().CreateScene("Game");
    engine::GameObject* folder = nullptr;
    engine::PrefabLoader loader{s.engine.registry(), &s.engine.resources()};
    PlacingStage() {
        s.engine.world().CompleteLoad(scene);
        folder = &s.engine.world().CreateGameObject("[LEVELS]");
    }
};

// Placing a level against the bare parse of the same file, both in every iteration.
void BM_LevelParseAndInstantiate(benchmark::State& state) {
    PlacingStage stage;
    std::string text = GeneratedLevel(static_cast<int>(state.range(0)));
    double placed = 0, parsed = 0;
    for (auto _ : state) {
        double spent = PlaceMicros(stage.s.engine, stage.loader, *stage.folder, text).place;
        placed += spent;
        state.SetIterationTime(spent / 1e6);
        parsed += ParseMicros(text);
    }
    state.counters["to_bare_parse"] = placed / parsed;
    state.SetComplexityN(state.range(0));
}

// The growth from 1,000 to 10,000 objects, both placed and destroyed in every iteration
// (linear: 10), and that of each step of the placing.
void BM_LevelPlacingGrowth(benchmark::State& state) {
    PlacingStage stage;
    std::string small = GeneratedLevel(1000), large = GeneratedLevel(10000);
    PlacingMicros smallTime, largeTime;
    for (auto _ : state) {
        PlacingMicros a = PlaceMicros(stage.s.engine, stage.loader, *stage.folder, small);
        PlacingMicros b = PlaceMicros(stage.s.engine, stage.loader, *stage.folder, large);
        smallTime += a;
        largeTime += b;
        state.SetIterationTime(b.place / 1e6);
    }
    state.counters["growth_10k_to_1k"] = largeTime.place / smallTime.place;
    state.counters["read_growth"] = largeTime.read / smallTime.read;
    state.counters["copy_growth"] = largeTime.copy / smallTime.copy;
    state.counters["free_growth"] = largeTime.free / smallTime.free;
    state.counters["destroy_growth_10k_to_1k"] = largeTime.destroy / smallTime.destroy;
    state.counters["destroy_10k_ms"] = largeTime.destroy / 1e3 / static_cast<double>(state.iterations());
    // Each step's time at both sizes, per placing.
    const double n = static_cast<double>(state.iterations());
    auto report = [&](const std::string& step, double small1k, double large10k) {
        state.counters[step + "_1k_us"] = small1k / n;
        state.counters[step + "_10k_us"] = large10k / n;
    };
    report("read", smallTime.read, largeTime.read);
    report("copy", smallTime.copy, largeTime.copy);
    report("free", smallTime.free, largeTime.free);
}
BENCHMARK(BM_LevelPlacingGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game keeps a level's read tree as its template and places it again by copying it: the
// growth of that copy from 1,000 to 10,000 objects, each copied and destroyed in every iteration,
// with the templates alive throughout.
void BM_TemplateCopyGrowth(benchmark::State& state) {
    PlacingStage stage;
    auto small = stage.loader.BuildText(GeneratedLevel(1000), "Small.json");
    auto large = stage.loader.BuildText(GeneratedLevel(10000), "Large.json");
    auto copyMicros = [&](const engine::GameObject& original) {
        auto begin = std::chrono::steady_clock::now();
        engine::GameObject& copy = engine::Instantiate(original, stage.folder);
        std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
        stage.s.engine.world().DestroyImmediate(&copy);
        stage.s.engine.world().RunPendingStarts();
        return spent.count();
    };
    double smallTime = 0, largeTime = 0;
    for (auto _ : state) {
        smallTime += copyMicros(*small.front());
        double spent = copyMicros(*large.front());
        largeTime += spent;
        state.SetIterationTime(spent / 1e6);
    }
    state.counters["copy_growth_10k_to_1k"] = largeTime / smallTime;
    state.counters["copy_1k_ms"] = smallTime / 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TemplateCopyGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);

// A typical level has a few hundred objects; 10,000 shows the growth.
BENCHMARK(BM_LevelParseOnly)->Arg(300)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelParseAndInstantiate)->Arg(300)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Level load cost: parsing a level file alone, against parsing it and building its objects and
// a live copy, as the loader does. The ratio is the overhead of building objects; the generated
// sizes show whether the cost grows linearly with the number of objects.
#include <benchmark/benchmark.h>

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

void BM_LevelParseAndInstantiate(benchmark::State& state) {
    Setup s;
    engine::Scene& scene = s.engine.world().CreateScene("Game");
    s.engine.world().CompleteLoad(scene);
    engine::GameObject& folder = s.engine.world().CreateGameObject("[LEVELS]");
    std::string text = GeneratedLevel(static_cast<int>(state.range(0)));
    engine::PrefabLoader loader(s.engine.registry(), &s.engine.resources());
    for (auto _ : state) {
        auto roots = loader.BuildText(text, "Level.json");
        engine::GameObject& copy = engine::Instantiate(*roots.front(), &folder);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        s.engine.world().DestroyImmediate(&copy);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// A typical level has a few hundred objects; 10,000 shows the growth.
BENCHMARK(BM_LevelParseOnly)->Arg(300)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelParseAndInstantiate)->Arg(300)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

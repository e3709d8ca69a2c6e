// Any bytes as a level file, read with every type the game registers by the one reader the game
// and the checker share (stopping at the first problem and listing them all), then copied as the
// game copies a level into its folder: a tree or problems, never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "GameHost.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/PrefabReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* engine = [] {
        // Asset, sprite and clip references resolve in the shipped content, as in the game.
        auto* e = new engine::Engine({crossroads::DefaultContentDir()});
        crossroads::RegisterAllTypes(e->registry());
        return e;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PrefabReader reader(engine->registry(), &engine->resources());
    auto first = reader.ReadText(text, "Levels/Fuzz.json", engine::PrefabReader::Mode::FirstProblem);
    auto every = reader.ReadText(text, "Levels/Fuzz.json", engine::PrefabReader::Mode::EveryProblem);
    // Both modes agree on whether the file is sound, and on its first problem.
    if (first.problems.empty() != every.problems.empty()) std::abort();
    if (!first.problems.empty() && first.problems.front().Line() != every.problems.front().Line()) std::abort();
    if (!first.problems.empty() && !first.roots.empty()) std::abort();
    engine::PrefabLoader loader(engine->registry(), &engine->resources());
    for (auto& root : first.roots) {
        try {
            auto copy = loader.Clone(*root);
        } catch (const engine::ContentError&) {
        }
    }
    return 0;
}

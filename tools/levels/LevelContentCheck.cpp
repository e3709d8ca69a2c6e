/*
 * Checks the game scene, the costume catalogues and episode list it holds, and then the level
 * files, writing each problem as a line and returning their total. SetGameScene has to come before
 * the catalogue and episode checks, because both walk the objects it leaves in the checker.
 * Problems found in the scene do not stop the level files from being checked.
 */
#include "levels/LevelContentCheck.h"

#include <algorithm>
#include <map>
#include <string>

#include "GameHost.h"
#include "ToolCommand.h"
#include "gameplay/check/GameplayRules.h"
#include "levels/check/LevelChecker.h"
#include "meta/costumes/CatalogueChecker.h"
#include "meta/costumes/CostumizationDBController.h"
#include "meta/levelmap/EpisodeListChecker.h"
#include "platform/scene/Engine.h"

namespace tool {

namespace {

// The built-in levels of the layered folders (topmost first), in level order: each level from the
// topmost folder that has it.
std::vector<std::filesystem::path> LayeredLevelFiles(const std::vector<std::filesystem::path>& topFirst) {
    // Folders are visited from the bottom up, so a later one replaces an equal file name: if the
    // top and the bottom folder both hold Level3.json, the bottom one is stored first and the top
    // one then takes its place.
    std::map<std::string, std::filesystem::path> byName;
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
        for (auto& file : levelcheck::BuiltInLevels(*it)) byName[file.filename().string()] = file;
    // "Level10" sorts after "Level9" by its length first.
    std::vector<std::filesystem::path> out;
    for (auto& [name, file] : byName) out.push_back(file);
    std::sort(out.begin(), out.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
        std::string x = a.stem().string(), y = b.stem().string();
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return out;
}

}  // namespace

std::size_t CheckLevelContent(const std::vector<std::filesystem::path>& roots, std::vector<std::filesystem::path> files,
                              std::ostream& out, std::size_t& checked) {
    // The scene may lie in a lower folder, and the first one that has it wins. If none has it, the
    // topmost stays and is named in the messages. The list must not be empty, since front() needs
    // an element.
    std::filesystem::path content = roots.front();
    for (auto& root : roots)
        if (std::filesystem::is_regular_file(root / "scenes" / "Game.json")) {
            content = root;
            break;
        }
    // The checker is given a pointer into the engine, so the engine is declared first and
    // destroyed last.
    engine::Engine engine(roots);
    crossroads::RegisterAllTypes(engine.registry());
    levelcheck::LevelChecker checker(engine.registry(), &engine.resources());
    levelcheck::AddBaseRules(checker);
    AddGameplayRules(checker);

    std::size_t problems = 0;
    auto report = [&](const std::vector<levelcheck::Problem>& found) {
        for (auto& p : found) out << p.Line() << "\n";
        // Flushed after each batch, so the lines found so far are out even if a later file ends
        // the process.
        out.flush();
        problems += found.size();
    };
    std::filesystem::path scene = content / "scenes" / "Game.json";
    report(checker.SetGameScene(scene));
    // The catalogue the game scene loads, from the folders its controller names.
    for (auto& root : checker.GameScene())
        for (auto* db : root->GetComponentsInChildren<CostumizationDBController>(true))
            report(costumes::CatalogueChecker(engine.resources()).Check(db->costumizationElementsPathes, scene.string()));
    {
        std::vector<engine::GameObject*> sceneRoots;
        for (auto& root : checker.GameScene()) sceneRoots.push_back(root.get());
        report(levelmap::EpisodeListChecker::CheckScene(sceneRoots, scene.string()));
    }
    if (files.empty()) files = LayeredLevelFiles(roots);
    if (files.empty()) throw ToolError("no level files in " + (content / "Levels").string());
    // Each file on its own: whatever one holds, the ones after it are still checked.
    for (auto& file : files) {
        try {
            report(checker.CheckFile(file));
        } catch (const std::exception& e) {
            // The exception counts as one problem under the file's path, so it also shows in the
            // total returned.
            report({{file.string(), {}, e.what()}});
        }
    }
    checked = files.size();
    return problems;
}

}  // namespace tool

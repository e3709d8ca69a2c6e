// Every hostile level of Levels/ (one file per class of fault) is refused with one line naming
// file, object and field: by the level checker, with exactly the line of its .expect file, and by
// the game's loader, which places nothing. Read with every type the game registers.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../support/TempDir.h"
#include "GameHost.h"
#include "gameplay/check/GameplayRules.h"
#include "levels/check/LevelChecker.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"

namespace {

const std::filesystem::path kSource = CROSSROADS_SOURCE_DIR;
const std::filesystem::path kHostile = kSource / "tests" / "levels" / "hostile";

std::vector<std::string> HostileNames() {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(kHostile / "Levels"))
        if (entry.path().extension() == ".expect") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Expected(const std::string& name) {
    std::string expect = testsupport::ReadFile(kHostile / "Levels" / (name + ".expect"));
    expect.erase(expect.find_last_not_of('\n') + 1);
    return expect;
}

// The hostile folder over the shipped content: asset references of the hostile levels resolve.
struct Game {
    engine::Engine engine{{kHostile, kSource / "content"}};
    Game() { crossroads::RegisterAllTypes(engine.registry()); }
};

class HostileLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(HostileLevel, TheCheckerRefusesItWithItsOneLine) {
    Game game;
    levelcheck::LevelChecker checker(game.engine.registry(), &game.engine.resources());
    levelcheck::AddBaseRules(checker);
    AddGameplayRules(checker);
    ASSERT_TRUE(checker.SetGameScene(kSource / "content" / "scenes" / "Game.json").empty());
    std::filesystem::path file = kHostile / "Levels" / (GetParam() + ".json");
    auto problems = checker.CheckFile(file);
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems[0].Line());
    EXPECT_EQ(problems[0].Line(), file.string() + ": " + Expected(GetParam()));
}

TEST_P(HostileLevel, TheGamesLoaderRefusesItNamingTheSamePlace) {
    Game game;
    std::string path = "Levels/" + GetParam();
    std::string error;
    try {
        game.engine.resources().Load(path);
    } catch (const engine::ContentError& e) {
        error = e.what();
    }
    // Object, component and field are those the checker names; the reason may be told through
    // the template that was being read.
    std::string expect = Expected(GetParam());
    std::string where = expect.substr(0, expect.find(": "));
    EXPECT_EQ(error.rfind(path + ".json: " + where + ": ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Nothing half-read was kept: a second load is refused again.
    EXPECT_THROW(game.engine.resources().Load(path), engine::ContentError);
}

INSTANTIATE_TEST_SUITE_P(Levels, HostileLevel, ::testing::ValuesIn(HostileNames()),
                         [](const auto& info) { return info.param; });

}  // namespace

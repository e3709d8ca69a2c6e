// Every wrong option of every built-in level with a source, played in the real game headless: the
// right picks up to its step, then the wrong pick, whose consequence must show in the scene before
// the loss comes (the lose window at a later step, the restart at the first).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "GameHost.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "levels/source/LevelSourceReader.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace {

using levelsource::Effect;

// Builds the registry once, on the first call, and returns a reference that stays good until the
// program ends. Game::Run hands it to the parser for each batch of commands, so building it anew
// each time would repeat the same registration.
const engine::ComponentRegistry& AllTypes() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::RegisterEngineTypes(r);
        crossroads::RegisterAllTypes(r);
        return r;
    }();
    return registry;
}

// One wrong option and what it must be seen doing: objects it shows (paths under the level's
// root) and objects it moves or scales.
struct WrongPick {
    std::string name;  // for the test's name: Level7_Step2_Option3
    int level = 0;
    std::size_t step = 0;
    std::size_t cell = 0;  // 1-based, in the panel's order
    std::string picture;
    std::vector<std::string> shows;
    std::vector<std::string> animates;
};

// Climbs from the target through its parents until a name has an empty parent or is not in the
// map, putting each parent in front. With Lamp on Table and Table on nothing, "Lamp" becomes
// "Table/Lamp". The climb ends only if the parents form no ring.
std::string PathOf(const std::string& target, const std::map<std::string, std::string>& parents) {
    std::string path = target;
    for (auto it = parents.find(target); it != parents.end() && !it->second.empty(); it = parents.find(it->second))
        path = it->second + "/" + path;
    return path;
}

// Walks an option's effects, nested ones included, and sorts their targets into the two lists of
// the pick. Only a prop that starts hidden counts as shown, since the test requires it to be
// inactive before the pick. Showing a prop that is already visible would prove nothing.
void Collect(const std::vector<Effect>& effects, const std::map<std::string, std::string>& parents,
             const std::map<std::string, bool>& hidden, WrongPick& pick) {
    for (const Effect& e : effects) {
        const std::string path = PathOf(e.target, parents);
        const bool shows = e.kind == Effect::Kind::Show || e.kind == Effect::Kind::On;
        // The hero is not in the hidden map, so the count has to come before at(), which would
        // throw for him. A path already listed is not added again.
        if (shows && hidden.count(e.target) && hidden.at(e.target) &&
            std::find(pick.shows.begin(), pick.shows.end(), path) == pick.shows.end())
            pick.shows.push_back(path);
        // Repeated paths are harmless here: the test keys its starting poses by path.
        if (e.kind == Effect::Kind::Move || e.kind == Effect::Kind::Scale || e.kind == Effect::Kind::Grow)
            pick.animates.push_back(path);
        Collect(e.then, parents, hidden, pick);
    }
}

// Reads each level source and makes one WrongPick for each option not marked right. It runs while
// gtest registers the tests, before any test body, because the picks decide which tests exist.
std::vector<WrongPick> AllWrongPicks() {
    std::vector<WrongPick> picks;
    const auto folder = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content" / "LevelSources";
    std::vector<std::filesystem::path> files;
    // rfind with position 0 only tests whether the name begins with "Level".
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json" && entry.path().stem().string().rfind("Level", 0) == 0) files.push_back(entry.path());
    // The directory iterator gives files in no fixed order, so sorting keeps the order of the
    // tests stable. The sort is by path text, which puts Level10 before Level2.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const auto source = levelsource::LevelSourceReader::Read(text.str());
        // The number comes from the source's own level name, not from the file name: "Level28"
        // without its first five characters gives 28. A name with no number there makes stoi
        // throw.
        const int level = std::stoi(source.level.substr(5));
        // The hero stands directly under the level's root, so a prop placed on him gets a path
        // such as "Hero/Hat".
        std::map<std::string, std::string> parents{{"Hero", ""}};
        std::map<std::string, bool> hidden;
        for (const auto& prop : source.props) {
            // The hero's entry must not overwrite his parent set above or enter him among the
            // hidden props.
            if (prop.hero) continue;
            parents[prop.name] = prop.on;
            hidden[prop.name] = prop.hidden;
        }
        for (std::size_t s = 0; s < source.steps.size(); ++s)
            for (std::size_t o = 0; o < source.steps[s].options.size(); ++o) {
                const auto& option = source.steps[s].options[o];
                if (option.right) continue;
                WrongPick pick;
                pick.level = level;
                pick.step = s;
                pick.cell = o + 1;
                pick.picture = option.picture;
                // gtest needs unique test names made of letters, digits and underscores. Indexes 1
                // and 2 in level 7 give Level7_Step2_Option3.
                pick.name = "Level" + std::to_string(level) + "_Step" + std::to_string(s + 1) + "_Option" + std::to_string(o + 1);
                Collect(option.plays, parents, hidden, pick);
                picks.push_back(pick);
            }
    }
    return picks;
}

// Drives the real game through the scenario runner, a few commands at a time, and looks at the
// level's objects between them.
class Game {
public:
    Game() : runner_(Options(), out_) {}

    // False (with the runner's report in the failure) when a command failed.
    bool Run(const std::string& commands) {
        // The first batch brings its own start line. Later ones get one in front for the parser
        // only, and it is erased below so that the running game is not started again: "frames 1"
        // is parsed as two commands and run as one.
        auto parsed = crossroads::ParseScenario(started_ ? "start\n" + commands : commands, AllTypes());
        if (!std::holds_alternative<crossroads::Scenario>(parsed)) {
            ADD_FAILURE() << "bad commands: " << std::get<crossroads::ScenarioError>(parsed).reason << "\n" << commands;
            return false;
        }
        auto scenario = std::get<crossroads::Scenario>(parsed);
        if (started_) scenario.commands.erase(scenario.commands.begin());
        started_ = true;
        return runner_.Run(scenario) == 0;
    }
    // An unmet condition only returns false and does not fail the test by itself, so callers can
    // use this to poll.
    bool Holds(const std::string& condition) { return Run("expect " + condition); }
    std::string Report() const { return out_.str(); }

    // Finds an object by its path under the level's root, or returns null when there is no world,
    // no [LEVELS] root or no such child. The test looks objects up again every frame instead of
    // keeping pointers, because the level may be replaced when it starts again.
    engine::GameObject* LevelObject(int level, const std::string& path) const {
        if (!engine::World::HasCurrent()) return nullptr;
        for (auto& scene : engine::World::Current().scenes())
            for (auto* root : scene->GetRootGameObjects())
                if (root->name() == "[LEVELS]")
                    return root->FindChild("Level" + std::to_string(level) + "(Clone)/" + path);
        return nullptr;
    }

private:
    static crossroads::RunnerOptions Options() {
        crossroads::RunnerOptions options;
        options.contentDir = crossroads::DefaultContentDir();
        return options;
    }
    // Declared before the runner, which is given this stream when it is built: members are built
    // in the order they are declared.
    std::ostringstream out_;
    crossroads::ScenarioRunner runner_;
    bool started_ = false;
};

// Two poses count as equal when each coordinate differs by less than 0.001, so float rounding is
// not taken for movement: a shift of 0.0005 is ignored, one of 0.002 is seen.
struct Pose {
    engine::Vector3 position, scale;
    bool operator==(const Pose& o) const {
        auto near = [](engine::Vector3 a, engine::Vector3 b) {
            return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
        };
        return near(position, o.position) && near(scale, o.scale);
    }
};

// gtest calls this to print the parameter, so a failure shows the pick's name rather than raw
// bytes.
void PrintTo(const WrongPick& pick, std::ostream* os) { *os << pick.name; }

class WrongOption : public ::testing::TestWithParam<WrongPick> {};

TEST_P(WrongOption, ShowsItsConsequenceAndLoses) {
    const WrongPick& pick = GetParam();
    SCOPED_TRACE("the option " + pick.picture);
    ASSERT_FALSE(pick.shows.empty() && pick.animates.empty()) << "the option neither shows nor moves anything";
    const std::string n = std::to_string(pick.level);
    const std::string panel = "ChoosePanelView.visual";
    Game game;
    ASSERT_TRUE(game.Run("set startLevel " + n + "\nstart\nwait-until active \"/[LEVELS]/Level" + n +
                         "(Clone)\" timeout 10\nwait-until inactive LevelLoaderView.visual timeout 10"))
        << game.Report();
    // A first start goes straight into level 1; any other level waits behind the menu.
    std::string lead = game.Holds("active MenuView.playBtn") ? "tap MenuView.playBtn\n" : "";
    // Waiting for the panel to close matters: without it the next round's wait would be met at
    // once by the panel still open from this step. A pick at step index 2 goes through two right
    // choices first.
    for (std::size_t s = 0; s < pick.step; ++s)
        lead += "wait-until active " + panel + " timeout 30\nchoose right\nwait-until inactive " + panel + " timeout 30\n";
    lead += "wait-until active " + panel + " timeout 30\n";
    ASSERT_TRUE(game.Run(lead)) << game.Report();

    std::map<std::string, bool> seen;
    for (const auto& path : pick.shows) {
        auto* object = game.LevelObject(pick.level, path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_FALSE(object->activeInHierarchy()) << path << " shows before the pick";
        seen[path] = false;
    }
    std::map<std::string, Pose> before;
    // A target that is not found is left out here, whereas a missing one among the shown objects
    // fails the test.
    for (const auto& path : pick.animates)
        if (auto* object = game.LevelObject(pick.level, path))
            before[path] = {object->transform().localPosition(), object->transform().localScale()};
    bool moved = false;

    ASSERT_TRUE(game.Run("choose " + std::to_string(pick.cell))) << game.Report();
    const std::string failed = "event \"Level " + n + " Failed\"";
    const std::string loseWindow = "GameLooseView.visual1Stage";
    // The loss comes after the consequence has played (3 s unless the option says otherwise).
    bool lost = false;
    // Steps one frame at a time for at most 900 frames, 15 s at 60 a second. The objects are
    // looked at before the loss is checked, so a change visible in the same frame as the loss
    // still counts.
    for (int frame = 0; frame < 60 * 15 && !lost; ++frame) {
        // Once set, the flag stays set, so an object that is hidden again before the loss has
        // still been shown. An active object under an inactive parent does not count.
        for (auto& [path, shown] : seen)
            if (auto* object = game.LevelObject(pick.level, path); object && object->activeInHierarchy()) shown = true;
        for (auto& [path, pose] : before)
            if (auto* object = game.LevelObject(pick.level, path);
                object && !(Pose{object->transform().localPosition(), object->transform().localScale()} == pose))
                moved = true;
        // Either sign ends the loop, because a loss at the first step does not open the lose
        // window.
        lost = game.Holds(failed) || game.Holds("active " + loseWindow);
        if (!lost) {
            ASSERT_TRUE(game.Run("frames 1")) << game.Report();
        }
    }
    ASSERT_TRUE(lost) << "no loss 15 s after the pick";
    for (const auto& [path, shown] : seen) {
        EXPECT_TRUE(shown) << path << " was not shown before the loss";
    }
    // Movement is required only of options that show nothing; when something is shown, that alone
    // decides.
    if (seen.empty()) {
        EXPECT_TRUE(moved) << "nothing the option moves or scales changed before the loss";
    }
    if (pick.step == 0) {
        // A first-step loss is not shown as a loss: the level starts again.
        EXPECT_TRUE(game.Holds("inactive " + loseWindow));
        // The choice panel opening again is the proof that the level has restarted.
        EXPECT_TRUE(game.Run("wait-until active " + panel + " timeout 30")) << game.Report();
    } else {
        // The loop may have ended on the event alone, so the window gets up to one second more to
        // open.
        EXPECT_TRUE(game.Run("wait-until active " + loseWindow + " timeout 1")) << game.Report();
        EXPECT_TRUE(game.Holds(failed));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, WrongOption, ::testing::ValuesIn(AllWrongPicks()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

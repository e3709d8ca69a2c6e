#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "GameHost.h"
#include "Scenario.h"
#include "ScenarioRunner.h"

namespace {

engine::ComponentRegistry& Registry() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::RegisterEngineTypes(r);
        crossroads::RegisterAllTypes(r);
        return r;
    }();
    return registry;
}

struct BadScenario {
    const char* name;
    const char* text;
    int line;
    const char* reason;
};

class ScenarioParse : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ScenarioParse, MalformedFilesNameTheLineAndTheReason) {
    auto parsed = crossroads::ParseScenario(GetParam().text, Registry());
    ASSERT_TRUE(std::holds_alternative<crossroads::ScenarioError>(parsed));
    auto error = std::get<crossroads::ScenarioError>(parsed);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.reason.find(GetParam().reason), std::string::npos) << error.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioParse,
    ::testing::Values(BadScenario{"UnknownCommand", "start\n\n# note\njump 3\n", 4, "unknown command jump"},
                      BadScenario{"SetAfterStart", "start\nset randomSeed 2\n", 2, "before start"},
                      BadScenario{"CommandBeforeStart", "frames 3\nstart\n", 1, "before start"},
                      BadScenario{"UnknownType", "start\nexpect active Nope.field\n", 2, "unknown component type Nope"},
                      BadScenario{"UnknownField", "start\nexpect active LoaderView.nope\n", 2, "no field nope"},
                      BadScenario{"NotAReference", "start\ntap PreloaderStarter.nextSceneName\n", 2, "does not refer"},
                      BadScenario{"BadPath", "start\nexpect active /A//B\n", 2, "bad object path"},
                      BadScenario{"BadIndex", "start\nexpect active LoaderView.loadingIndicators[x]\n", 2, "list index"},
                      BadScenario{"BadNumber", "start\nframes many\n", 2, "frames N"},
                      BadScenario{"UnknownCondition", "start\nexpect shiny /A\n", 2, "unknown condition shiny"},
                      BadScenario{"BadTimeout", "start\nwait-until active /A timeout soon\n", 2, "timeout"},
                      BadScenario{"UnclosedQuote", "start\nexpect log \"open\n", 2, "unclosed quote"},
                      BadScenario{"BadAd", "start\nad next banner finish\n", 2, "ad NEXT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioParse, QuotedWordsAndCommentsSplitAsWritten) {
    std::string error;
    auto words = crossroads::SplitWords(R"(expect text Menu.title "Level 12" # the menu)", error);
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (std::vector<std::string>{"expect", "text", "Menu.title", "Level 12"}));
}

// A one-scene game: a button and a second one behind a cover.
struct RunnerTest : ::testing::Test {
    std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("crossroads-runner-" + std::to_string(::getpid()));
    std::ostringstream out;
    RunnerTest() {
        std::filesystem::create_directories(content / "scenes");
        auto ui = [](int id, const char* name, float x, float y, const char* comps) {
            std::ostringstream o;
            o << R"({"id": )" << id << R"(, "name": ")" << name << R"(", "parent": 1, "transform": {"type": "RectTransform",
                "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [)" << x << ", " << y
              << R"(], "sizeDelta": [300, 200]}, "components": [)" << comps << "]}";
            return o.str();
        };
        std::ofstream(content / "scenes" / "Preloader.json")
            << R"({"objects": [{"id": 1, "name": "Canvas", "transform": {"type": "RectTransform"},
                  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]},)"
            << ui(2, "Open", 0, 400, R"({"type": "Image"}, {"type": "Button"})") << ","
            << ui(3, "Covered", 0, -400, R"({"type": "Image"}, {"type": "Button"})") << ","
            << ui(4, "Cover", 0, -400, R"({"type": "Image"})") << "]}";
    }
    ~RunnerTest() override { std::filesystem::remove_all(content); }
    int Run(const std::string& text) {
        auto parsed = crossroads::ParseScenario(text, Registry());
        if (auto* e = std::get_if<crossroads::ScenarioError>(&parsed)) {
            ADD_FAILURE() << e->line << ": " << e->reason;
            return 2;
        }
        crossroads::RunnerOptions options;
        options.contentDir = content;
        crossroads::ScenarioRunner runner(options, out);
        return runner.Run(std::get<crossroads::Scenario>(parsed));
    }
};

TEST_F(RunnerTest, TapReachesAnUncoveredButtonThroughTheRealInputPath) {
    EXPECT_EQ(Run("start\nframes 2\ntap /Canvas/Open\n"), 0) << out.str();
}

TEST_F(RunnerTest, TapFailsNamingWhatTheCoverTook) {
    EXPECT_EQ(Run("start\nframes 2\ntap /Canvas/Covered\nexpect active /Canvas\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 3: tap /Canvas/Covered"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("hit Cover"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("expect active /Canvas"), std::string::npos);  // the run stopped there
}

TEST_F(RunnerTest, WaitUntilGivesUpAfterItsTimeoutWithWhatItFound) {
    EXPECT_EQ(Run("start\nwait-until active /Nowhere timeout 0.5\n"), 1);
    EXPECT_NE(out.str().find("still not after 0.5 s: no object at /Nowhere"), std::string::npos) << out.str();
}

TEST_F(RunnerTest, LogConditionsSeeOnlyLinesSinceStartAndInactiveHoldsForMissingObjects) {
    EXPECT_EQ(Run("start\nframes 1\nexpect no-log \"ZZZ\"\nexpect inactive /Gone\nexpect active /Canvas/Cover\n"), 0)
        << out.str();
}

TEST_F(RunnerTest, UnknownSettingFailsTheStart) {
    EXPECT_EQ(Run("set noSuchSetting 3\nstart\n"), 1);
    EXPECT_NE(out.str().find("noSuchSetting"), std::string::npos) << out.str();
}

}  // namespace

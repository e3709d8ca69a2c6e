// The runner's choice commands where the game offers no choice: the shipped level 1 opens no
// panel, so a pick fails with the reason and play-to-win gives up at its time-out.
#include <gtest/gtest.h>

#include <sstream>

#include "GameHost.h"
#include "Scenario.h"
#include "ScenarioRunner.h"

namespace {

const engine::ComponentRegistry& AllTypes() {
    // Built on the first call and kept for the process, so the cases share one registry. The
    // parser needs the types because a scenario may name a component and its field.
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::RegisterEngineTypes(r);
        crossroads::RegisterAllTypes(r);
        return r;
    }();
    return registry;
}

struct ChooseCase {
    const char* name;
    // Used twice: as a line of the script and as part of the expected report, which repeats the
    // command as written.
    const char* lastLine;
    const char* reason;
};

class ChooseWithoutAPanel : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(ChooseWithoutAPanel, FailsWithTheReason) {
    const ChooseCase& c = GetParam();
    std::string text = std::string("start\nwait-until active \"/[LEVELS]/Level1(Clone)\" timeout 5\n") + c.lastLine + "\n";
    auto parsed = crossroads::ParseScenario(text, AllTypes());
    ASSERT_TRUE(std::holds_alternative<crossroads::Scenario>(parsed));
    crossroads::RunnerOptions options;
    options.contentDir = crossroads::DefaultContentDir();
    std::ostringstream out;
    crossroads::ScenarioRunner runner(options, out);
    EXPECT_EQ(runner.Run(std::get<crossroads::Scenario>(parsed)), 1);
    EXPECT_NE(out.str().find(std::string("FAIL line 3: ") + c.lastLine + ": " + c.reason), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Commands, ChooseWithoutAPanel,
                         ::testing::Values(ChooseCase{"ChooseNumber", "choose 1", "the choice panel is not open"},
                                           ChooseCase{"ChooseRight", "choose right", "the choice panel is not open"},
                                           ChooseCase{"PlayToWin", "play-to-win timeout 1", "no win screen after 1 s"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

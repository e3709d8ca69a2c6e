#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "GameLauncher.h"
#include "RunTool.h"
#include "TempDir.h"

namespace {

using crossroads::launcher::GameProgram;
using crossroads::launcher::PickProgram;

struct PickCase {
    const char* name;
    std::vector<std::string_view> args;
    GameProgram expected;
};

TEST(GameLauncher, PicksTheProgramThatServesTheArguments) {
    const std::vector<PickCase> cases = {
        {"no flag opens the window", {}, GameProgram::Window},
        {"options alone open the window", {"--data-dir", "d", "--frames", "3"}, GameProgram::Window},
        {"headless", {"--frames", "1", "--headless"}, GameProgram::Headless},
        {"a scenario runs headless", {"--scenario", "a.scn"}, GameProgram::Headless},
        {"a scenario joined to its value", {"--scenario=a.scn"}, GameProgram::Headless},
        {"a scenario in the window", {"--scenario", "a.scn", "--window"}, GameProgram::Window},
        {"the window without a scenario", {"--window"}, GameProgram::Window},
        // The headless program refuses the pair exactly as the windowed one would.
        {"both flags", {"--headless", "--window"}, GameProgram::Headless},
        {"version", {"--version"}, GameProgram::Headless},
        {"help", {"-h"}, GameProgram::Headless},
        {"a flag's name as a value after --", {"--", "--headless"}, GameProgram::Window},
        {"a longer flag is not --headless", {"--headless-ish"}, GameProgram::Window},
    };
    for (const auto& c : cases) EXPECT_EQ(PickProgram(c.args), c.expected) << c.name;
}

// The loader's own account of the files it maps (LD_DEBUG=files, on standard error).
testsupport::ToolResult RunWithLoaderLog(std::vector<std::string> args) {
    setenv("LD_DEBUG", "files", 1);
    auto result = testsupport::RunTool(CROSSROADS_GAME, std::move(args));
    unsetenv("LD_DEBUG");
    return result;
}

TEST(GameLauncher, AHeadlessRunNeverMapsTheWindowsLibraries) {
    testsupport::TempDir data;
    auto run = RunWithLoaderLog({"--headless", "--frames", "2", "--data-dir", data.path().string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("running headless"), std::string::npos) << run.out;
    // The log is there at all: without it the next check would pass for any program.
    EXPECT_NE(run.err.find("libc.so"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("libSDL2"), std::string::npos) << "a headless run mapped SDL";
}

TEST(GameLauncher, AWindowedRunReachesTheWindowedProgram) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // The headless program, started for a window by a wrong guess, hands the run on as well.
    for (const char* game : {CROSSROADS_GAME, CROSSROADS_HEADLESS_GAME}) {
        testsupport::TempDir data;
        setenv("LD_DEBUG", "files", 1);
        auto run = testsupport::RunTool(game, {"--frames", "1", "--data-dir", data.path().string()});
        unsetenv("LD_DEBUG");
        // With no display the windowed program falls back to headless, having tried SDL first.
        EXPECT_EQ(run.code, 0) << game << ": " << run.err;
        EXPECT_NE(run.err.find("libSDL2"), std::string::npos) << game << ": the window was never tried";
        EXPECT_NE(run.err.find("running headless instead"), std::string::npos) << game << ": " << run.err;
    }
}

}  // namespace

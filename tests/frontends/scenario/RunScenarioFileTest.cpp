// A scenario file as the front ends play it: its exit status, and where each kind of refusal is
// reported (the file, its line and the reason on the error stream; the run's report on the other).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "../../support/TempDir.h"
#include "RunScenarioFile.h"

namespace {

struct FileCase {
    const char* name;
    std::optional<std::string> text;  // nothing: no such file
    int status;
    std::string errorAfterFile;  // what follows the file's name on the error stream ("" : nothing there)
    std::string inReport;        // a piece of the run's report
};

class ScenarioFileRun : public ::testing::TestWithParam<FileCase> {};

TEST_P(ScenarioFileRun, ExitsAndReportsAsTheCommandLineShows) {
    const FileCase& c = GetParam();
    testsupport::TempDir dir;
    std::string file = (dir / "case.scn").string();
    if (c.text) testsupport::WriteFile(file, *c.text);
    crossroads::RunnerOptions options;
    options.contentDir = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content";
    options.dataDir = dir / "data";
    std::ostringstream out, err;
    EXPECT_EQ(crossroads::RunScenarioFile(file, options, out, err), c.status) << out.str() << err.str();
    if (c.errorAfterFile.empty()) EXPECT_EQ(err.str(), "");
    else EXPECT_EQ(err.str().rfind(file + c.errorAfterFile, 0), 0u) << err.str();
    EXPECT_NE(out.str().find(c.inReport), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScenarioFileRun,
    ::testing::Values(
        FileCase{"Missing", std::nullopt, 2, ": ", ""},
        FileCase{"UnknownCommand", "# a comment\nstart\nfrobnicate 3\n", 2, ":3: ", ""},
        // Only the settings the run starts from know that a rate stops at 1.
        FileCase{"SettingRefusedByItsDeclaration", "set adSimFillRate 1.5\nstart\n", 2, ":1: ", ""},
        FileCase{"Holds", "start\nframes 1\nexpect active /LoaderView\n", 0, "", ""},
        FileCase{"FailsAtACommand", "start\nframes 2\nexpect coins 999999\n", 1, "", "line 3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The two releases of the downloadable levels, made by the tool from content-remote/ as a real
// release is made, and the builds the tool refuses: a release the list lacks, a level the list
// names that is missing, a level the checker refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/RunTool.h"
#include "../support/TempDir.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunTool;
using testsupport::TempDir;
using testsupport::WriteFile;

// The real folder in the source tree. Tests only read it; one that needs damaged input works on
// Copy().
const std::filesystem::path kRemote = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content-remote";

// Every test gets a new folder and new keys, while the source to pack and the output folder are
// passed to Build(), so one test can make several releases side by side.
class ContentRelease : public ::testing::Test {
protected:
    ContentRelease() {
        auto keys = RunTool(CROSSROADS_TOOL, {"content", "keygen", (dir_ / "keys").string()});
        EXPECT_EQ(keys.code, 0) << keys.err;
    }
    testsupport::ToolResult Build(const std::filesystem::path& src, int version, const std::filesystem::path& out) {
        return RunTool(CROSSROADS_TOOL, {"content", "build", src.string(), out.string(), "--version", std::to_string(version),
                                         "--min-build", "1", "--key", (dir_ / "keys" / "private.pem").string()});
    }
    // A copy of content-remote/ to break.
    std::filesystem::path Copy() {
        // Can be called once per test: without an overwrite option, a second copy over the same
        // files throws.
        std::filesystem::copy(kRemote, dir_ / "src", std::filesystem::copy_options::recursive);
        return dir_ / "src";
    }
    TempDir dir_;
};

// Returns the level paths in the manifest's own order and hands the release notes back through the
// second parameter. Files outside Levels/ are passed over, except that the level sources and the
// release list fail the test if they were packed. A missing manifest makes the parser throw.
std::vector<std::string> LevelsOf(const std::filesystem::path& out, std::string& notes) {
    auto manifest = nlohmann::json::parse(ReadFile(out / "manifest.json"));
    notes = manifest["releaseNotes"];
    std::vector<std::string> levels;
    for (const auto& f : manifest["files"]) {
        std::string path = f["path"];
        EXPECT_FALSE(path.starts_with("LevelSources/") || path == "releases.json") << path << " is no part of the game";
        if (path.starts_with("Levels/")) levels.push_back(path);
    }
    return levels;
}

// Sorts as text, because the result is compared with the manifest's order element by element. For
// 28 to 40 that equals the order of the numbers, but Range(9, 10) would give Level10 before
// Level9.
std::vector<std::string> Range(int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back("Levels/Level" + std::to_string(n) + ".json");
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(ContentRelease, VersionOneHoldsLevels28To34AndVersionTwoAddsUpTo40) {
    // Each pair is a version and its last level: 1 must hold the 7 levels from 28 to 34, and 2 the
    // 13 from 28 to 40.
    for (auto [version, last] : {std::pair{1, 34}, std::pair{2, 40}}) {
        SCOPED_TRACE(version);
        auto out = dir_ / ("v" + std::to_string(version));
        auto built = Build(kRemote, version, out);
        ASSERT_EQ(built.code, 0) << built.err;
        auto verified = RunTool(CROSSROADS_TOOL, {"content", "verify", out.string(), "--pubkey", (dir_ / "keys" / "public.pem").string()});
        EXPECT_EQ(verified.code, 0) << verified.err;
        std::string notes;
        // This call also fills notes, so it has to come before the check on them.
        EXPECT_EQ(LevelsOf(out, notes), Range(28, last));
        EXPECT_FALSE(notes.empty()) << "the release's notes come from the list";
    }
}

TEST_F(ContentRelease, RefusesAReleaseTheListLacks) {
    // Relies on the list in content-remote/ having no version 3; once such a release is added,
    // this test needs a higher number.
    auto built = Build(kRemote, 3, dir_ / "out");
    testsupport::ExpectCleanRefusal(built, "no release has version 3");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "manifest.json"));
}

TEST_F(ContentRelease, RefusesAReleaseWhoseLevelIsMissing) {
    auto src = Copy();
    // Level 31 lies within 28 to 34, so version 1 already needs it.
    std::filesystem::remove(src / "Levels" / "Level31.json");
    testsupport::ExpectCleanRefusal(Build(src, 1, dir_ / "out"), "Levels/Level31.json is missing");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "manifest.json"));
}

TEST_F(ContentRelease, RefusesLevelsTheCheckerRefusesWithItsLines) {
    auto src = Copy();
    // Level 36 is above 34, the last level of version 1, and so belongs to version 2 alone.
    auto level = src / "Levels" / "Level36.json";
    std::string text = ReadFile(level);
    auto at = text.find("Sprites/Voyage/Pictures/fuel");
    // Stops the test if the level no longer uses this sprite, since replacing at npos would throw.
    // The level then needs another sprite name to break.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("Sprites/Voyage/Pictures/fuel").size(), "Sprites/Voyage/Pictures/nothing");
    WriteFile(level, text);
    // Version 1 does not hold the broken level and builds; version 2 does and is refused.
    EXPECT_EQ(Build(src, 1, dir_ / "v1").code, 0);
    auto built = Build(src, 2, dir_ / "v2");
    // Checked piece by piece instead of with ExpectCleanRefusal, which demands exactly one line on
    // standard error; here the checker's findings are printed along with the tool's own closing
    // words.
    EXPECT_EQ(built.code, 1);
    EXPECT_NE(built.err.find("Level36.json: object"), std::string::npos) << built.err;
    EXPECT_NE(built.err.find("no sprite Sprites/Voyage/Pictures/nothing"), std::string::npos) << built.err;
    EXPECT_NE(built.err.find("nothing was built"), std::string::npos) << built.err;
    // The refusal must come before a manifest is written, so no half-made release is left in the
    // folder.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "v2" / "manifest.json"));
}

}  // namespace

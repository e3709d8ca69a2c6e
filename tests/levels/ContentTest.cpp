// Installed content look-ups and the background content pass without a content package.
#include <gtest/gtest.h>

#include "LevelFixture.h"

using engine::PlayerPrefs;
using levelstest::LevelScene;

namespace {

// Covers look-ups in the installed content folder and the background content pass when there is no
// package. The look-up tests first judge paths alone, then load templates from a temporary folder.
// The pass tests run StartLoading in a LevelScene and follow the pass through LoadEnd, the
// loader's state and the stored preferences; a held loader keeps a pass open until Finish, so that
// a second start can fall inside it.
struct PathCase {
    const char* name;
    const char* path;
    bool safe;
};
class InstalledPaths : public ::testing::TestWithParam<PathCase> {};
TEST_P(InstalledPaths, OnlyPlainNamesJoinedBySlashes) {
    EXPECT_EQ(Framework::InstalledContent::IsSafePath(GetParam().path), GetParam().safe);
}
// Every part between slashes must be a plain name: "Levels//Level1" has an empty middle part,
// "Levels/" an empty last one and "/etc/passwd" an empty first one. ParentInside shows that ".."
// is refused beyond the first part as well.
INSTANTIATE_TEST_SUITE_P(Cases, InstalledPaths,
                         ::testing::Values(PathCase{"Level", "Levels/Level28", true}, PathCase{"Empty", "", false},
                                           PathCase{"Parent", "../Level28", false},
                                           PathCase{"ParentInside", "Levels/../../x", false},
                                           PathCase{"Absolute", "/etc/passwd", false},
                                           PathCase{"EmptyPart", "Levels//Level1", false},
                                           PathCase{"Backslash", "Levels\\Level1", false},
                                           PathCase{"TrailingSlash", "Levels/", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstalledContent, ReadsInstalledTemplatesAndNothingOutsideTheFolder) {
    testsupport::TempDir dir;
    engine::Engine engine({dir / "builtin"});
    std::filesystem::create_directories(dir / "installed" / "Levels");
    testsupport::WriteFile(dir / "installed" / "Levels" / "Level30.json", levelstest::LevelFile("Thirty"));
    // A valid level that really exists beside the installed folder. The null for "../secret" below
    // therefore comes from the refused path, not from a missing file.
    testsupport::WriteFile(dir / "secret.json", levelstest::LevelFile("Secret"));
    Framework::InstalledContent content(engine.registry(), dir / "installed");

    engine::GameObject* level = content.Load("Levels/Level30");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "Thirty");
    EXPECT_EQ(content.Load("Levels/Level30"), level);  // built once
    EXPECT_EQ(content.Load("Levels/Level31"), nullptr);
    EXPECT_EQ(content.Load("../secret"), nullptr);
    EXPECT_EQ(content.InstalledVersion(), Framework::InstalledContent::kEmptyVersion);
    // The version is read again on each call, so a file written after the first query is seen, and
    // its trailing newline is not part of the result.
    testsupport::WriteFile(dir / "installed" / "version", "7\n");
    EXPECT_EQ(content.InstalledVersion(), "7");
}

TEST(BGContentLoader, WithoutAConnectionTheInvisiblePassEndsAtOnce) {
    LevelScene s;
    s.BuiltIn(1, 1);
    s.Start(40);
    std::vector<std::string> lines;
    // The sink writes into the local vector by reference, so it is removed by its token before the
    // vector goes out of scope. Each view is copied into a string because the logged text need not
    // outlive the call.
    int token = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    int ends = 0;
    auto sub = s.content->LoadEnd.Subscribe([&] { ++ends; });
    EXPECT_FALSE(s.content->UpdateFinishLoading());
    s.content->StartLoading();
    engine::Log::RemoveSink(token);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s.content->UpdateFinishLoading());
    EXPECT_FALSE(s.content->LoadingInProcces());
    // The flag is stored even though nothing was downloaded: it records that a pass ended.
    EXPECT_EQ(PlayerPrefs::GetInt("updateWasLoaded"), 1);
    EXPECT_EQ(s.content->AnyUpdateWasLoaded(), 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Соединение потеряно"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Невидимая загрузка"), lines.end());
}

TEST(BGContentLoader, ASecondStartDuringAPassStartsNoSecondRequest) {
    LevelScene s;
    s.BuiltIn(1, 1);
    s.Start(40, /*held=*/true);
    s.held().StartLoading();
    s.held().StartLoading();
    EXPECT_EQ(s.held().requests, 1);
    // Finish closes the held pass; without it the next start would be swallowed like the second
    // one above, and the count would stay at 1.
    s.held().Finish();
    s.held().StartLoading();  // a later pass is a new one
    EXPECT_EQ(s.held().requests, 2);
}

TEST(BGContentLoader, StoredLevelIsReadForTheVisibilityChoice) {
    LevelScene s;
    s.BuiltIn(1, 1);
    s.Start(40);
    // With nothing stored the level counts as 1; the preference is read on each call, so the 28
    // set next shows at once.
    EXPECT_EQ(s.content->GetCurrentLevel(), 1);
    PlayerPrefs::SetInt("currentLevel", 28);
    EXPECT_EQ(s.content->GetCurrentLevel(), 28);
    EXPECT_EQ(s.content->AnyUpdateWasLoaded(), 0);
}

}  // namespace

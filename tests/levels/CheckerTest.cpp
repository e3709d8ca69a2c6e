// The level checker: each broken fixture yields its one expected line; sound levels pass; every
// problem of a file is listed; rules added by other modules report with the same labels.
#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "levels/LevelLoaderView.h"
#include "levels/RegisterLevelTypes.h"
#include "levels/check/LevelChecker.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/UiTypes.h"

namespace {

// Feeds level JSON to the level checker, from fixture files or inline text, and compares the lines
// it reports. The Checker helper pairs an engine without content folders with a checker that
// already has the level types and base rules; a test may add types or rules to the same instance
// before it calls Lines. Added rules run during the check and see the level through a RuleContext.
// One test also builds its text with the game's own loader to compare the results, and the last
// covers the listing of level files.
const std::filesystem::path kFixtures = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "tests" / "levels" / "fixtures";

struct Checker {
    // Must stay declared before checker: members are initialised in declaration order, and the
    // checker is built from this engine's registry and resources.
    engine::Engine engine{{}};
    levelcheck::LevelChecker checker{engine.registry(), &engine.resources()};
    Checker() {
        // Types are registered after the checker is constructed and are still found, because they
        // are looked up when a level is checked. TypedTransformsKeepTheirOwnFields relies on this
        // too when it adds the UI types.
        RegisterLevelTypes(engine.registry());
        levelcheck::AddBaseRules(checker);
    }
    // "L.json" is only a label for the text, no such file is opened; expected lines therefore
    // begin with "L.json: ".
    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        for (auto& p : checker.CheckText(text, "L.json")) lines.push_back(p.Line());
        return lines;
    }
};

class BrokenFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenFixture, FailsWithItsLine) {
    Checker c;
    std::string expect = testsupport::ReadFile(kFixtures / (std::string(GetParam()) + ".expect"));
    // Drops the newlines that end the file, so "abc\n\n" is cut from index 3. If nothing but
    // newlines is there, npos + 1 wraps to 0 and the whole string is erased.
    expect.erase(expect.find_last_not_of('\n') + 1);
    auto problems = c.checker.CheckFile(kFixtures / (std::string(GetParam()) + ".json"));
    // An assertion that stops the test, since the line below indexes the first problem.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0].Line());
    std::string file = (kFixtures / (std::string(GetParam()) + ".json")).string();
    // rfind with position 0 is a starts-with test. The .expect file may hold just the beginning of
    // the line, so the rest of the message can differ without failing the fixture.
    EXPECT_EQ(problems[0].Line().rfind(file + ": " + expect, 0), 0u) << problems[0].Line();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenFixture,
                         ::testing::Values("bad_json", "duplicate_id", "missing_parent", "missing_reference", "no_hero",
                                           "two_heroes", "two_roots", "unknown_field", "unknown_type", "wrong_value"));

TEST(LevelChecker, ASoundLevelHasNoProblems) {
    Checker c;
    auto lines = c.Lines(R"({"objects": [{"id": 1, "name": "L"}, {"id": 2, "name": "Hero", "tag": "Hero", "parent": 1},
        {"id": 3, "name": "O", "parent": 1, "components": [{"type": "LevelLoaderView", "id": 4, "fields": {"visual": {"ref": 2}}}]}]})");
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// A transform of a named type (a piece of screen UI inside a level) is read with that type's
// fields; a plain transform still refuses them.
TEST(LevelChecker, TypedTransformsKeepTheirOwnFields) {
    Checker c;
    engine::RegisterUiTypes(c.engine.registry());
    auto typed = c.Lines(R"({"objects": [{"id": 1, "name": "L"}, {"id": 2, "name": "Hero", "tag": "Hero", "parent": 1},
        {"id": 3, "name": "Bubble", "parent": 1, "transform": {"type": "RectTransform", "anchoredPosition": [10, 20], "sizeDelta": [300, 100]}}]})");
    EXPECT_TRUE(typed.empty()) << typed.front();
    // The same anchoredPosition without a "type" is checked against the plain Transform, even
    // though RectTransform is now registered.
    auto plain = c.Lines(R"({"objects": [{"id": 1, "name": "L"}, {"id": 2, "name": "Hero", "tag": "Hero", "parent": 1},
        {"id": 3, "name": "Bubble", "parent": 1, "transform": {"anchoredPosition": [10, 20]}}]})");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0], "L.json: object \"Bubble\" (id 3), transform, field anchoredPosition: unknown field of Transform");
}

TEST(LevelChecker, EveryProblemOfAFileIsListed) {
    Checker c;
    // Five faults are planted: text as the value of playDelay, the field speed, the type
    // Teleporter, id 3 used twice, and parent 9, which no object has. A checker that stopped at
    // the first fault of a component or an object would list fewer.
    auto lines = c.Lines(R"({"objects": [{"id": 1, "name": "L"}, {"id": 2, "name": "Hero", "tag": "Hero", "parent": 1},
        {"id": 3, "name": "S", "parent": 1, "components": [
          {"type": "StarUI", "id": 4, "fields": {"playDelay": "soon", "speed": 1}},
          {"type": "Teleporter"}]},
        {"id": 3, "name": "T", "parent": 9}]})");
    EXPECT_EQ(lines.size(), 5u);
    for (auto& l : lines) EXPECT_EQ(l.rfind("L.json: object", 0), 0u) << l;
}

TEST(LevelChecker, AddedRulesReportAtComponentsAndFields) {
    Checker c;
    // The rule passes the component and a field name, and the report builds the object, component
    // and field label from them. Object A sets visual to object 3, so only B, with no fields at
    // all, is reported.
    c.checker.AddRule("overlay needs a visual", [](levelcheck::RuleContext& rc) {
        for (auto* view : rc.ComponentsOf<LevelLoaderView>())
            if (!view->visual) rc.Report(view, "visual", "must be set");
    });
    auto lines = c.Lines(R"({"objects": [{"id": 1, "name": "L"}, {"id": 2, "name": "Hero", "tag": "Hero", "parent": 1},
        {"id": 3, "name": "A", "parent": 1, "components": [{"type": "LevelLoaderView", "id": 4, "fields": {"visual": {"ref": 3}}}]},
        {"id": 5, "name": "B", "parent": 1, "components": [{"type": "LevelLoaderView", "id": 6}]}]})");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "L.json: object \"B\" (id 5), component LevelLoaderView (id 6), field visual: must be set");
}

TEST(LevelChecker, RulesSeeTheGameScene) {
    Checker c;
    testsupport::TempDir dir;
    testsupport::WriteFile(dir / "Game.json", R"({"objects": [{"id": 1, "name": "Panel"}, {"id": 2, "name": "Cell", "parent": 1}]})");
    EXPECT_TRUE(c.checker.SetGameScene(dir / "Game.json").empty());
    std::size_t cells = 0;
    // The rule runs inside CheckText, so cells is filled only once Lines has returned. It starts
    // at 0, and the 1 expected below is the single child of Panel, which also proves that the rule
    // ran.
    c.checker.AddRule("count", [&](levelcheck::RuleContext& rc) { cells = rc.gameScene().at(0)->childCount(); });
    c.Lines(R"({"objects": [{"id": 1, "name": "Hero", "tag": "Hero"}]})");
    EXPECT_EQ(cells, 1u);
    // A scene file that cannot be read comes back as one problem in the returned list, not as an
    // exception.
    auto bad = c.checker.SetGameScene(dir / "Missing.json");
    ASSERT_EQ(bad.size(), 1u);
}

// The file lists a child before its parent and a grandchild before both: the checker accepts it,
// as the game does, and its rules see each object under its own label.
TEST(LevelChecker, AChildListedBeforeItsParentIsReadAsTheGameReadsIt) {
    Checker c;
    std::vector<std::string> seen;
    // Objects are visited parent first and depth first, whatever their order in the file: L,
    // Branch, Leaf, then Hero. A walk level by level would put Hero before Leaf.
    c.checker.AddRule("labels", [&](levelcheck::RuleContext& rc) {
        for (auto* go : rc.Objects()) seen.push_back(rc.Label(go));
    });
    const char* text = R"({"objects": [{"id": 4, "name": "Leaf", "parent": 3}, {"id": 3, "name": "Branch", "parent": 1},
        {"id": 1, "name": "L"}, {"id": 2, "name": "Hero", "tag": "Hero", "parent": 1}]})";
    auto lines = c.Lines(text);
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(seen, (std::vector<std::string>{"object \"L\" (id 1)", "object \"Branch\" (id 3)", "object \"Leaf\" (id 4)",
                                              "object \"Hero\" (id 2)"}));
    // Builds the same text with the game's loader, so the checker and the game cannot drift apart
    // on child order unnoticed. Three of the four objects name a parent, which leaves one root.
    auto roots = engine::PrefabLoader(c.engine.registry(), &c.engine.resources()).BuildText(text, "L.json");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->GetChild(0)->name(), "Branch");
    EXPECT_EQ(roots[0]->GetChild(0)->GetChild(0)->name(), "Leaf");
}

TEST(LevelChecker, BuiltInLevelsInLevelOrder) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Levels");
    // Sorted as text, Level10 would come before Level2, so the expected order shows that the
    // number is compared. Levelx has no number and Other lacks the prefix, so both are left out.
    for (const char* n : {"Level10.json", "Level2.json", "Level1.json", "Levelx.json", "Other.json"})
        testsupport::WriteFile(dir / "Levels" / n, "{}");
    auto files = levelcheck::BuiltInLevels(dir.path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].filename(), "Level1.json");
    EXPECT_EQ(files[1].filename(), "Level2.json");
    EXPECT_EQ(files[2].filename(), "Level10.json");
}

}  // namespace

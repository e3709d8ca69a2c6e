// The costume catalogue check over the shipped content with one broken element record laid over
// it: each fixture is refused with exactly its one line, and the shipped catalogue passes.
#include <gtest/gtest.h>

#include <fstream>

#include "../support/TempDir.h"
#include "GameHost.h"
#include "meta/costumes/CatalogueChecker.h"
#include "platform/scene/Engine.h"

namespace {

// Checks the costume catalogue against real content with small temporary edits. Each test writes
// its records into a temporary folder that the engine is given ahead of the content folder, so a
// file with a shipped path takes that file's place and a file with a new path joins its folder.
// The game's types are registered before the check runs. Problems are compared as whole lines,
// path included, so a change of wording or location fails the test.
const std::filesystem::path kContent = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content";
const std::vector<std::string> kFolders{"Costumes/Hair", "Costumes/Hat", "Costumes/Top", "Costumes/Down", "Costumes/Home"};

// The id and links are pasted into the JSON without escaping, so they must hold no quotes or
// backslashes. The separator goes in only once something is in the list: links a and b give
// {"asset": "a"}, {"asset": "b"}, and no links give an empty array.
std::string ElementRecord(const std::string& id, int slot, const std::vector<std::string>& links) {
    std::string linked;
    for (auto& l : links) linked += std::string(linked.empty() ? "" : ", ") + "{\"asset\": \"" + l + "\"}";
    return "{\"record\": \"CostumizationSpriteMeshData\", \"fields\": {\"elementId\": \"" + id + "\", \"slot\": " +
           std::to_string(slot) + ", \"sprite\": [\"Sprites/Common/hero\"], \"linkedCostumizationElements\": [" + linked + "]}}";
}

struct Case {
    const char* name;
    const char* file;  // laid over the shipped content
    std::string record;
    const char* line;  // after the overlay folder's path; empty: no problem at all
};

// Several cases lean on the shipped records. The cycle case writes only the link from jungleDown
// to jungleHat, so the link back comes from the shipped hat; missing_default replaces the file
// that held hair9, which leaves that id without an element.
const Case kCases[] = {
    {"shipped", nullptr, {}, ""},
    {"cycle", "Costumes/Down/jungleDown.json", ElementRecord("jungleDown", 3, {"Costumes/Hat/jungleHat"}),
     "/Costumes/Down/jungleDown.json: field linkedCostumizationElements: the links lead back round: \"jungleHat\" -> "
     "\"jungleDown\" -> \"jungleHat\""},
    {"self_link", "Costumes/Hair/hair9.json", ElementRecord("hair9", 0, {"Costumes/Hair/hair9"}),
     "/Costumes/Hair/hair9.json: field linkedCostumizationElements: the links lead back round: \"hair9\" -> \"hair9\""},
    {"missing_default", "Costumes/Hair/hair9.json", ElementRecord("hair10", 0, {}),
     "scenes/Game.json: field costumizationElementsPathes: no element has the default id \"hair9\" of slot HAIR (0)"},
    {"duplicate_id", "Costumes/Hair/hair9copy.json", ElementRecord("hair9", 0, {}),
     "/Costumes/Hair/hair9copy.json: field elementId: \"hair9\" is already the id of Costumes/Hair/hair9"},
    {"slot_outside", "Costumes/Hair/hairX.json", ElementRecord("hairX", 12, {}),
     "scenes/Game.json: costume folder \"Costumes/Hair\": Costumes/Hair/hairX.json: slot: number out of range (0 to 9)"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Catalogue : public ::testing::TestWithParam<Case> {};

TEST_P(Catalogue, IsRefusedWithItsOneLine) {
    const Case& c = GetParam();
    testsupport::TempDir overlay;
    if (c.file) {
        std::filesystem::create_directories((overlay / c.file).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the record is
        // fully on disk before the engine and the checker look for it.
        std::ofstream(overlay / c.file) << c.record;
    }
    engine::Engine engine{{overlay.path(), kContent}};
    crossroads::RegisterAllTypes(engine.registry());
    // No scene file is written in the overlay; this path is what the scene-level lines are
    // expected to begin with.
    std::string scene = (overlay / "scenes/Game.json").string();
    auto problems = costumes::CatalogueChecker(engine.resources()).Check(kFolders, scene);
    if (std::string(c.line).empty()) {
        // The streamed part is evaluated only when the expectation fails, so problems[0] is not
        // touched while the list is empty.
        EXPECT_TRUE(problems.empty()) << problems[0].Line();
        return;
    }
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems[0].Line() + "\n" + problems.back().Line());
    // Lines about an element file already start with a slash and scene lines do not, so
    // "scenes/Game.json" gets one here and both forms follow the overlay path correctly.
    EXPECT_EQ(problems[0].Line(), overlay.path().string() + (c.line[0] == '/' ? "" : "/") + c.line);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Catalogue, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// Two bad records of one folder each have their line, and the sound records after them in the
// folder are still checked (here a later one repeats an id).
TEST(CatalogueRecords, EachBadRecordOfAFolderIsTold) {
    testsupport::TempDir overlay;
    std::filesystem::create_directories(overlay / "Costumes/Hair");
    std::ofstream(overlay / "Costumes/Hair/a_slot.json") << ElementRecord("hairA", 12, {});
    std::ofstream(overlay / "Costumes/Hair/b_unknown.json")
        << R"({"record": "CostumizationSpriteMeshData", "fields": {"elementId": "hairB", "colour": 1}})";
    // The c_ name puts this file before hair9.json, so the copy claims the id first and the
    // shipped file is the one reported. In the duplicate_id case above, hair9copy comes after
    // hair9 and the blame falls the other way.
    std::ofstream(overlay / "Costumes/Hair/c_copy.json") << ElementRecord("hair9", 0, {});
    engine::Engine engine{{overlay.path(), kContent}};
    crossroads::RegisterAllTypes(engine.registry());
    std::string scene = (overlay / "scenes/Game.json").string();
    std::vector<std::string> lines;
    for (auto& p : costumes::CatalogueChecker(engine.resources()).Check(kFolders, scene)) lines.push_back(p.Line());
    const std::string folder = scene + ": costume folder \"Costumes/Hair\": ";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         folder + "Costumes/Hair/a_slot.json: slot: number out of range (0 to 9)",
                         folder + "Costumes/Hair/b_unknown.json: unknown field colour of CostumizationSpriteMeshData",
                         (kContent / "Costumes/Hair/hair9.json").string() +
                             ": field elementId: \"hair9\" is already the id of Costumes/Hair/c_copy",
                     }));
}

}  // namespace

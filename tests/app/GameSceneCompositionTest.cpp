// The real game on the shipped content with one reference of the game scene's root taken out:
// composing the scene fails, naming the root's field and the type it supplies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/RunTool.h"
#include "../support/TempDir.h"

namespace {

// Start of the failure message. The intact scene is checked against this prefix alone, so a
// complaint about any field fails that case.
constexpr const char* kUnset = "the game scene does not set ";

struct RowCase {
    const char* field;  // empty: the shipped scene, every reference set
    const char* type;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter.
void PrintTo(const RowCase& c, std::ostream* out) { *out << (*c.field ? c.field : "none"); }

// The shipped content, the root's field `field` removed from the game scene when given.
void CopyContent(const std::filesystem::path& to, const std::string& field) {
    // Each case edits its own copy, leaving the shipped content untouched for the others.
    std::filesystem::copy(CROSSROADS_CONTENT_DIR, to, std::filesystem::copy_options::recursive);
    if (field.empty()) return;
    auto file = to / "scenes" / "Game.json";
    nlohmann::json scene;
    std::ifstream(file) >> scene;
    int removed = 0;
    for (auto& object : scene["objects"]) {
        if (!object.contains("components")) continue;
        for (auto& component : object["components"])
            if (component["type"] == "GameSceneContext") removed += static_cast<int>(component["fields"].erase(field));
    }
    // Erasing a key returns 1 if it was there and 0 if not. A field renamed in the scene gives 0
    // and stops the case here, before it runs on an unchanged scene.
    ASSERT_EQ(removed, 1) << field;
    std::ofstream(file) << scene.dump(1);
}

class GameSceneRows : public testing::TestWithParam<RowCase> {};

TEST_P(GameSceneRows, AnUnsetReferenceFailsCompositionNamingItsFieldAndType) {
    const RowCase& c = GetParam();
    testsupport::TempDir dir;
    // A fatal assertion only leaves CopyContent itself; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(CopyContent(dir / "content", c.field));
    // For gameWinView this gives "the game scene does not set GameSceneContext.gameWinView
    // (GameWinView)".
    std::string expected = *c.field ? std::string(kUnset) + "GameSceneContext." + c.field + " (" + c.type + ")" : kUnset;
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game reads it.
    std::ofstream(dir / "run.scn") << "start\nwait-until active /GameSceneContext timeout 10\nframes 3\n" << (*c.field ? "expect log" : "expect no-log") << " \""
                                   << expected << "\"\n";
    auto r = testsupport::RunTool(CROSSROADS_GAME, {"--content-dir", (dir / "content").string(), "--data-dir",
                                                    (dir / "data").string(), "--scenario", (dir / "run.scn").string()});
    // The scenario's verdict arrives as the exit code; the captured output is printed only on
    // failure.
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

// The empty row is the control: it shows that the message is absent when nothing is removed.
INSTANTIATE_TEST_SUITE_P(Rows, GameSceneRows,
                         testing::Values(RowCase{"", ""}, RowCase{"LuckyFindView", "LuckyFindView"},
                                         RowCase{"coinRewardOfferView", "CoinRewardOfferView"},
                                         RowCase{"baseShopWindowView", "ShopWindowView"},
                                         RowCase{"gameWinView", "GameWinView"},
                                         RowCase{"musicAudioSystem", "MusicAudioSystem"}),
                         [](const testing::TestParamInfo<RowCase>& info) {
                             // GoogleTest does not accept an empty test name, so the control row
                             // is called "none".
                             return std::string(*info.param.field ? info.param.field : "none");
                         });

}  // namespace

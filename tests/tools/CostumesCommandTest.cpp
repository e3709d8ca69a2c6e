// crossroads-tool costumes, run as a process: the vectors' lists out of their files and their
// files out of their lists, and bad input answered with exit 1 and one line on standard error.
#include <gtest/gtest.h>

#include <algorithm>

#include "../meta/costumes/CostumeVectors.h"
#include "../support/RunTool.h"

namespace {

// Puts the command's name first; RunTool then puts the tool's path before that.
testsupport::ToolResult Costumes(std::vector<std::string> args) {
    args.insert(args.begin(), "costumes");
    return testsupport::RunTool(CROSSROADS_TOOL, std::move(args));
}

using testsupport::ExpectCleanRefusal;

// Ends in a slash, so a test can append a file name directly.
std::string Dir() { return costumetest::VectorsDir() + "/"; }

// Each vector pairs a .dat file with a .json file of the same name. Both tests below run once for
// each vector, one in each direction.
class ToolCostumeVector : public ::testing::TestWithParam<costumetest::Vector> {};

TEST_P(ToolCostumeVector, ReadPrintsTheVectorsJson) {
    const auto& v = GetParam();
    auto r = Costumes({"read", Dir() + v.name + ".dat"});
    EXPECT_EQ(r.code, 0) << r.err;
    // Compares the whole output, so spacing and the final line break have to match the file as
    // well.
    EXPECT_EQ(r.out, testsupport::ReadFile(Dir() + v.name + ".json"));
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_P(ToolCostumeVector, WriteWithTheIndexOptionsGivesTheVectorsBytes) {
    const auto& v = GetParam();
    testsupport::TempDir dir;
    auto out = (dir / "out.dat").string();
    // The JSON list holds only slots and ids. Capacity, version and whether equal ids share one
    // string are found in the binary file alone, so they come from the vector and are passed as
    // options.
    std::vector<std::string> args{"write", Dir() + v.name + ".json", out, "--capacity", std::to_string(v.capacity),
                                  "--version", std::to_string(v.version)};
    if (v.shared) args.push_back("--share-equal-ids");
    auto r = Costumes(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(costumetest::Bytes(out), v.dat);
}

// The vector's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Net, ToolCostumeVector, ::testing::ValuesIn(costumetest::Vectors()),
                         [](const auto& info) { return info.param.name; });

// Without options: the capacity of a list grown by adding, the count as version, no sharing.
TEST(ToolCostumes, WriteWithoutOptionsGivesTheFileOfAListFilledByAdding) {
    testsupport::TempDir dir;
    auto out = (dir / "out.dat").string();
    ASSERT_EQ(Costumes({"write", Dir() + "ten_slots_default.json", out}).code, 0);
    EXPECT_EQ(costumetest::Bytes(out), costumetest::Bytes(Dir() + "ten_slots_default.dat"));
    // Writes over the file of the first case. The list comes from the vector whose equal ids share
    // a string, yet the expected bytes are those of the one with distinct strings, because
    // --share-equal-ids is not given.
    ASSERT_EQ(Costumes({"write", Dir() + "repeated_id_same_string.json", out}).code, 0);
    EXPECT_EQ(costumetest::Bytes(out), costumetest::Bytes(Dir() + "repeated_id_distinct_strings.dat"));
}

TEST(ToolCostumes, ReadRefusesEachInvalidVectorWithOneLine) {
    // The file's name serves as the text to look for, so the error line must say which file was
    // refused.
    for (const auto& file : costumetest::InvalidFiles()) ExpectCleanRefusal(Costumes({"read", Dir() + file}), file);
    ExpectCleanRefusal(Costumes({"read", Dir() + "no-such.dat"}), "no-such.dat");
}

TEST(ToolCostumes, WriteRefusesABadListWithOneLineAndWritesNothing) {
    testsupport::TempDir dir;
    // Each case pairs an input with a part of the expected error line. Entries count from 0, and a
    // null entry is valid: in the list that starts with null, the error is reported for entry 1.
    // The slot 2147483648 is one more than the largest signed 32-bit integer, 2147483647.
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "not JSON"},
        {R"({"slot": 1, "id": "a"})", "expected a list"},
        {R"([{"slot": 1}])", "entry 0"},
        {R"([{"slot": 1, "id": "a", "extra": 2}])", "entry 0"},
        {R"([null, {"slot": "1", "id": "a"}])", "entry 1: slot must be a 32-bit integer"},
        {R"([{"slot": 2147483648, "id": "a"}])", "slot must be a 32-bit integer"},
        {R"([{"slot": 1.5, "id": "a"}])", "slot must be a 32-bit integer"},
        {R"([{"slot": 1, "id": 7}])", "id must be a text or null"},
    };
    // One output path serves all the cases. As no case may create it, a file found there was
    // written by the case just run.
    auto out = dir / "out.dat";
    for (const auto& [text, mention] : cases) {
        testsupport::WriteFile(dir / "in.json", text);
        ExpectCleanRefusal(Costumes({"write", (dir / "in.json").string(), out.string()}), mention);
        EXPECT_FALSE(std::filesystem::exists(out)) << text;
    }
    // A valid list this time: its two entries are refused only because the given capacity has room
    // for one.
    testsupport::WriteFile(dir / "in.json", R"([{"slot": 1, "id": "a"}, {"slot": 2, "id": "b"}])");
    ExpectCleanRefusal(Costumes({"write", (dir / "in.json").string(), out.string(), "--capacity", "1"}), "capacity of 1");
    EXPECT_FALSE(std::filesystem::exists(out));
    // The input file was never written, so this covers a list that cannot be read.
    ExpectCleanRefusal(Costumes({"write", (dir / "none.json").string(), out.string()}), "none.json");
}

}  // namespace

namespace {

// The worn list of a data dir: each record with its slot's name, a slot number that names no
// slot and empty records or ids shown as they are; a dir without the file is one line and exit 1.
TEST(ToolCostumes, ShowNamesEachSlotOfTheWornList) {
    // The number in brackets is the slot stored in the record, not its place in the list: null_id
    // shows 5 on its first line. A slot without a name, such as 42, prints its number in place of
    // the name.
    struct Case {
        const char* vector;
        const char* shown;
    };
    for (const Case& c : {Case{"four_records", "HAIR (0): hair9\nHAT (1): jungleHat\nTOP_CLOTHES (2): jungleTop\n"
                                               "DOWN_CLOTHES (3): jungleDown\n"},
                          Case{"enum_out_of_range_42", "42 (42): mystery\n"}, Case{"null_id", "HOME_FLOOR (5): (no id)\n"},
                          Case{"with_null_element", "HAIR (0): hair9\n(empty record)\nTOP_CLOTHES (2): jungleTop\n"}}) {
        SCOPED_TRACE(c.vector);
        testsupport::TempDir data;
        // The file must have exactly this name, since show is given only the folder and finds the
        // file in it by itself.
        std::filesystem::copy_file(Dir() + c.vector + ".dat", data / "costumSave.dat");
        auto r = Costumes({"show", "--data-dir", data.path().string()});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.shown);
    }
    testsupport::TempDir data;
    // The folder none is never created, so this covers a data dir that does not exist at all.
    ExpectCleanRefusal(Costumes({"show", "--data-dir", (data / "none").string()}), "no costume file");
}

}  // namespace

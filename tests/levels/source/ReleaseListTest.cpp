// The release list: read as written, and every malformed list refused naming the member.
#include <gtest/gtest.h>

#include <string>

#include "levels/source/ReleaseList.h"

namespace {

using levelsource::ReleaseList;
using levelsource::ReleaseListError;

// Versions 1 and 3 leave a gap, which the reader accepts, and the second release leaves out its
// notes.
TEST(ReleaseList, ReadsEachReleaseWithItsLevelsAndNotes) {
    auto list = ReleaseList::Read(R"({"comment": "c", "releases": [
        {"version": 1, "levels": [28, 34], "notes": "first"},
        {"version": 3, "levels": [28, 40]}]})");
    ASSERT_EQ(list.releases().size(), 2u);
    // Find takes the version number, not the position in the list: 3 gives the second entry, while
    // 2 falls in the gap and finds nothing.
    auto two = list.Find(3);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->firstLevel, 28);
    EXPECT_EQ(two->lastLevel, 40);
    // Notes that are left out read as an empty text.
    EXPECT_EQ(two->notes, "");
    EXPECT_EQ(list.Find(1)->notes, "first");
    // The last level belongs to the release: 28 to 34 holds 34 but not 35.
    EXPECT_TRUE(list.Find(1)->Holds(34));
    EXPECT_FALSE(list.Find(1)->Holds(35));
    EXPECT_FALSE(list.Find(2));
}

// The mention is only a part of the expected message, unlike a full comparison, so the wording
// around it may change freely.
struct Refusal {
    const char* name;
    std::string text;
    const char* mention;
};

class ReleaseListRefuses : public ::testing::TestWithParam<Refusal> {};

// Reaching FAIL means the bad list was accepted; otherwise the message must contain the mention.
TEST_P(ReleaseListRefuses, NamingTheMember) {
    try {
        ReleaseList::Read(GetParam().text);
        FAIL() << "read";
    } catch (const ReleaseListError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mention), std::string::npos) << e.what();
    }
}

// A valid release, used where the fault must lie elsewhere: in an extra member, or in a second
// release that repeats version 1 and so does not rise above it.
const std::string kOne = R"({"version": 1, "levels": [28, 34]})";

// Several cases sit one step past a limit: 100001 levels against 100000, 4097 bytes of notes
// against 4096, and one byte over kMaxBytes. That last text is all spaces and not valid JSON
// either, so expecting "larger than" also requires the size to be checked before the text is
// parsed.
INSTANTIATE_TEST_SUITE_P(
    Lists, ReleaseListRefuses,
    ::testing::Values(
        Refusal{"NotJson", "{\"releases\": [", "line"},
        Refusal{"NotAnObject", "[]", "not a JSON object"},
        Refusal{"UnknownTopMember", R"({"releases": [)" + kOne + R"(], "extra": 1})", "extra: unknown member"},
        Refusal{"NoReleases", R"({"comment": "x"})", "releases: missing"},
        Refusal{"EmptyList", R"({"releases": []})", "releases: not a list"},
        Refusal{"UnknownReleaseMember", R"({"releases": [{"version": 1, "levels": [1, 2], "size": 3}]})", "releases[0].size: unknown member"},
        Refusal{"NoVersion", R"({"releases": [{"levels": [1, 2]}]})", "releases[0].version: missing"},
        Refusal{"VersionZero", R"({"releases": [{"version": 0, "levels": [1, 2]}]})", "releases[0].version: not within"},
        Refusal{"VersionNotWhole", R"({"releases": [{"version": 1.5, "levels": [1, 2]}]})", "releases[0].version: not a whole number"},
        Refusal{"VersionsFall", R"({"releases": [)" + kOne + R"(, {"version": 1, "levels": [28, 40]}]})", "releases[1].version: not above"},
        Refusal{"LevelsNotAPair", R"({"releases": [{"version": 1, "levels": [28]}]})", "releases[0].levels: not [first, last]"},
        Refusal{"LevelsBackwards", R"({"releases": [{"version": 1, "levels": [34, 28]}]})", "releases[0].levels: the last level"},
        Refusal{"LevelTooHigh", R"({"releases": [{"version": 1, "levels": [1, 100001]}]})", "releases[0].levels[1]: above 100000"},
        Refusal{"NotesNotText", R"({"releases": [{"version": 1, "levels": [1, 2], "notes": 5}]})", "releases[0].notes: not a text"},
        Refusal{"NotesTooLong", R"({"releases": [{"version": 1, "levels": [1, 2], "notes": ")" + std::string(4097, 'n') + "\"}]}",
                "longer than 4096 bytes"},
        Refusal{"TooLarge", std::string(ReleaseList::kMaxBytes + 1, ' '), "larger than"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

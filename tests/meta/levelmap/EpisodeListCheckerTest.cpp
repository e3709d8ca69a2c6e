// The episode list a designer edits: every level in exactly one episode, no range past the last
// level, no negative requirement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/levelmap/EpisodeListChecker.h"

namespace {

using levelmap::EpisodeListChecker;
using levelmap::EpisodeRange;

struct ListCase {
    const char* name;
    // Each row is name, first level, last level and required stars: {"B", 4, 5, 6} covers levels 4
    // and 5 and asks for 6 stars.
    std::vector<EpisodeRange> episodes;
    int levels;
    // Empty when the list is accepted.
    std::vector<std::string> problems;  // each problem's line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase. A failure then prints the case's name instead of its bytes.
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class EpisodeList : public ::testing::TestWithParam<ListCase> {};

// Whole vectors are compared, so a missing, extra or reordered problem fails the case.
TEST_P(EpisodeList, RefusesGapsRepeatsAndBadRanges) {
    const ListCase& c = GetParam();
    std::vector<std::string> lines;
    for (auto& p : EpisodeListChecker::Check(c.episodes, c.levels, "Game.json")) lines.push_back(p.Line());
    EXPECT_EQ(lines, c.problems);
}

// A gap is reported at the episode that follows it, or without an episode when it reaches the last
// level. A refused range covers nothing: B from 4 to 7 over five levels gives its own problem and
// also leaves 4 to 5 uncovered. An empty list is accepted, not reported as a gap.
INSTANTIATE_TEST_SUITE_P(
    Cases, EpisodeList,
    ::testing::Values(
        ListCase{"TwoEpisodesInAnyOrder", {{"B", 4, 5, 6}, {"A", 1, 3, 0}}, 5, {}},
        ListCase{"OneLevelEach", {{"A", 1, 1, 0}, {"B", 2, 2, 1}}, 2, {}},
        ListCase{"SkipsALevel", {{"A", 1, 3, 0}, {"B", 5, 6, 6}}, 6,
                 {"Game.json: episode \"B\": level 4 is in no episode"}},
        ListCase{"RepeatsLevels", {{"A", 1, 3, 0}, {"B", 2, 5, 6}}, 5,
                 {"Game.json: episode \"B\": levels 2 to 3 are also in episode \"A\""}},
        ListCase{"RepeatsAWholeEpisode", {{"A", 1, 3, 0}, {"B", 1, 3, 0}, {"C", 4, 5, 6}}, 5,
                 {"Game.json: episode \"B\": levels 1 to 3 are also in episode \"A\""}},
        ListCase{"StartsLate", {{"A", 2, 5, 0}}, 5, {"Game.json: episode \"A\": level 1 is in no episode"}},
        ListCase{"EndsEarly", {{"A", 1, 3, 0}}, 5, {"Game.json: levels 4 to 5 are in no episode"}},
        ListCase{"RunsPastTheLastLevel", {{"A", 1, 3, 0}, {"B", 4, 7, 6}}, 5,
                 {"Game.json: episode \"B\": maxLevel 7 is past the last level, 5",
                  "Game.json: levels 4 to 5 are in no episode"}},
        ListCase{"EmptyRange", {{"A", 1, 5, 0}, {"B", 4, 3, 0}}, 5,
                 {"Game.json: episode \"B\": minLevel 4 to maxLevel 3 is no range of levels"}},
        ListCase{"NegativeRequirement", {{"A", 1, 5, -1}}, 5, {"Game.json: episode \"A\": reqStars -1 is negative"}},
        ListCase{"NoEpisodesAtAll", {}, 5, {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks what LevelSourceReader accepts and, above all, what it refuses. A table holds one small
 * change per case, which turns the valid small source into a bad one, together with the full error
 * message expected. One parameterised test applies each change to a fresh copy and compares the
 * message. Two plain tests cover the unchanged source and text that is not JSON.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "SmallSource.h"
#include "levels/source/LevelSourceReader.h"

using levelsource::LevelSourceError;
using levelsource::LevelSourceReader;
using nlohmann::json;

namespace {

// One way to spoil the small source. The message is compared whole, so a change to the reader's
// wording or to the path it reports must be made here too.
struct BadSource {
    const char* name;
    std::function<void(json&)> change;
    const char* message;
};

// Gives a reference into the source, so a case can edit the option in place. Option 0 of the small
// source is the right one and option 1 the wrong one; the table relies on that order.
json& Option(json& s, int i) { return s["steps"][0]["options"][i]; }
json& Plays(json& s, int i) { return Option(s, i)["plays"]; }

// Builds a chain of depth + 1 moves, each holding the next in its "then". Moves(5) makes six, and
// the expected message points at the "then" of the fifth move, four levels below the first.
json Moves(int depth) {
    json move = {{"move", "Rock"}, {"from", {0, 0}}, {"to", {1, 0}}, {"time", 1}, {"ease", 4}};
    if (depth > 0) move["then"] = json::array({Moves(depth - 1)});
    return move;
}

// Indexes in the messages count from 0 and depend on the size of the small source. It has one
// step, so eight more make nine, one over the limit. It has two options, so three more make five,
// also one over. It has two props, so an added hero is props[2] and a second one props[3], the one
// refused. Limits are tested just outside where that is simple, as with 201 bytes of text against
// 200. A new prop, option or step in the small source would shift these numbers.
const BadSource kBadSources[] = {
    {"unknown_top_member", [](json& s) { s["lvl"] = 1; }, "unknown member \"lvl\""},
    {"no_level", [](json& s) { s.erase("level"); }, "missing \"level\""},
    {"level_not_a_name", [](json& s) { s["level"] = "Level 1"; }, "level: \"Level 1\" is not a name (letters, digits and _ only)"},
    {"scene_leaves_content", [](json& s) { s["scene"] = "../secret"; }, "scene: \"../secret\" is not a content path"},
    {"start_not_a_point", [](json& s) { s["start"] = {1}; }, "start: expected [x, y]"},
    {"start_too_far", [](json& s) { s["start"][0] = 1e7; }, "start[0]: must be -1000 … 1000"},
    {"no_steps", [](json& s) { s["steps"] = json::array(); }, "steps: is empty"},
    {"too_many_steps", [](json& s) { for (int i = 0; i < 8; ++i) s["steps"].push_back(s["steps"][0]); },
     "steps: more than 8 entries"},
    {"walk_and_reach", [](json& s) { s["steps"][0]["reach"] = json::array({{{"show", "Rock"}}}); },
     "steps[0]: a step has either \"walk\" or \"reach\""},
    {"ease_out_of_range", [](json& s) { s["steps"][0]["walk"]["ease"] = 300; }, "steps[0].walk.ease: must be 0 … 255"},
    {"one_option", [](json& s) { s["steps"][0]["options"].erase(1); }, "steps[0].options: fewer than 2 options"},
    {"five_options", [](json& s) { for (int i = 0; i < 3; ++i) s["steps"][0]["options"].push_back(Option(s, 1)); },
     "steps[0].options: more than 4 entries"},
    {"no_right_option", [](json& s) { s["steps"][0]["options"][0] = Option(s, 1); }, "steps[0].options: no right option"},
    {"right_option_loses", [](json& s) { Option(s, 0)["loseAfter"] = 3; }, "steps[0].options[0].loseAfter: a right option does not lose"},
    {"wrong_option_time", [](json& s) { Option(s, 1)["time"] = 2; }, "steps[0].options[1].time: a wrong option has loseAfter, not time"},
    {"right_option_no_time", [](json& s) { Option(s, 0).erase("time"); }, "steps[0].options[0]: missing \"time\""},
    {"zero_time", [](json& s) { Option(s, 0)["time"] = 0; }, "steps[0].options[0].time: must be above 0 up to 60"},
    {"say_too_long", [](json& s) { Option(s, 0)["say"] = std::string(201, 'a'); }, "steps[0].options[0].say: longer than 200 bytes"},
    {"unknown_option_member", [](json& s) { Option(s, 0)["colour"] = "red"; }, "steps[0].options[0]: unknown member \"colour\""},
    {"effect_of_no_kind", [](json& s) { Plays(s, 0)[0] = {{"name", "X"}}; },
     "steps[0].options[0].plays[0]: an effect needs one of show, grow, scale, move, on, off, win"},
    {"effect_of_two_kinds", [](json& s) { Plays(s, 0)[0]["grow"] = "Tent"; }, "steps[0].options[0].plays[0]: both \"show\" and \"grow\""},
    {"effect_on_no_prop", [](json& s) { Plays(s, 0)[0]["show"] = "Ghost"; }, "steps[0].options[0].plays[0]: \"Ghost\" is not a prop"},
    {"moves_nested_too_deep", [](json& s) { Plays(s, 1).push_back(Moves(5)); },
     "steps[0].options[1].plays[1].then[0].then[0].then[0].then[0].then: nested deeper than 4"},
    {"win_in_an_option", [](json& s) { Plays(s, 0).push_back({{"win", 1}}); },
     "steps[0].options[0].plays[1]: the win belongs in \"finish\""},
    {"finish_without_win", [](json& s) { s["finish"] = json::array({{{"show", "Tent"}}}); }, "finish: no win"},
    {"finish_two_wins", [](json& s) { s["finish"].push_back({{"win", 1}}); }, "finish: more than one win"},
    {"step_speaker_no_prop", [](json& s) { s["steps"][0]["speaker"] = "Ghost"; }, "steps[0].speaker: \"Ghost\" is not a prop"},
    {"answer_speaker_no_prop", [](json& s) { Option(s, 1)["speaker"] = "Ghost"; }, "steps[0].options[1].speaker: \"Ghost\" is not a prop"},
    {"speaker_not_a_name", [](json& s) { s["steps"][0]["speaker"] = 3; }, "steps[0].speaker: expected text"},
    {"prop_named_twice", [](json& s) { s["props"][1]["name"] = "Rock"; }, "props[1].name: \"Rock\" is named twice"},
    {"prop_on_later_prop", [](json& s) { s["props"][0]["on"] = "Tent"; }, "props[0].on: \"Tent\" is not a prop before this one"},
    {"hero_placed_twice", [](json& s) { s["props"].push_back({{"name", "Hero"}}); s["props"].push_back({{"name", "Hero"}}); },
     "props[3]: the hero is placed twice"},
    {"hero_with_members", [](json& s) { s["props"].push_back({{"name", "Hero"}, {"at", {0, 0}}}); }, "props[2]: unknown member \"at\""},
    {"raw_id_in_generated_range", [](json& s) { s["raw"] = json::array({{{"id", 5}, {"parent", "Small"}}}); },
     "raw[0].id: must be 10000 … 2147483647"},
    {"raw_id_twice", [](json& s) { s["raw"] = json::array({{{"id", 10000}, {"parent", "Small"}}, {{"id", 10000}, {"parent", "Small"}}}); },
     "raw[1].id: id 10000 is used twice"},
    {"raw_without_parent", [](json& s) { s["raw"] = json::array({{{"id", 10000}}}); },
     "raw[0].parent: expected a prop's name or a raw object's id"},
};

// Makes gtest print the case's name, as the struct holds a function that has no readable form.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }

class LevelSourceReaderRefuses : public testing::TestWithParam<BadSource> {};

// Each run starts from its own copy of the small source, so one case's change cannot reach
// another. An exception of another type is not caught here, and gtest reports it as a failure.
TEST_P(LevelSourceReaderRefuses, WithItsMessage) {
    json source = SmallSource();
    GetParam().change(source);
    try {
        LevelSourceReader::Read(source.dump());
        FAIL() << "read without a problem";
    } catch (const LevelSourceError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LevelSourceReaderRefuses, testing::ValuesIn(kBadSources),
                         [](const testing::TestParamInfo<BadSource>& info) { return std::string(info.param.name); });

TEST(LevelSourceReader, ReadsTheSmallSource) {
    auto src = LevelSourceReader::Read(SmallSource().dump());
    ASSERT_EQ(src.steps.size(), 1u);
    ASSERT_EQ(src.steps[0].options.size(), 2u);
    // Confirms the order of options that the table's cases build on.
    EXPECT_TRUE(src.steps[0].options[0].right);
    // Left out, a wrong pick loses after the usual three seconds.
    EXPECT_EQ(src.steps[0].options[1].loseAfter, json(3.0));
}

TEST(LevelSourceReader, RefusesWhatIsNotJson) {
    try {
        LevelSourceReader::Read("{\n\"level\": ");
        FAIL() << "read without a problem";
    } catch (const LevelSourceError& e) {
        // Only the beginning of the message is compared; what follows it is left open and printed
        // if the check fails.
        EXPECT_EQ(std::string(e.what()).rfind("line 2: not valid JSON", 0), 0u) << e.what();
    }
}

}  // namespace

/*
 * Checks the level JSON that LevelFileWriter produces from a small source. Each test changes or
 * keeps that source, sends it through the reader and the writer, and parses the result back.
 * Objects and components refer to one another by id, so the tests first map ids to names or
 * components and then follow the references. They cover what a retry restores, how a step is wired
 * from arrival to win or loss, which bubble each speaker uses, and how raw objects' names become
 * ids.
 */
#include <functional>
#include <map>
#include <vector>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "SmallSource.h"
#include "levels/source/LevelFileWriter.h"
#include "levels/source/LevelSourceReader.h"

using levelsource::LevelFileWriter;
using levelsource::LevelSourceReader;
using nlohmann::json;

namespace {

// Passes the source through the reader as text, as a source file would be, so a refusal from
// either the reader or the writer leaves here as an exception.
json Written(const json& source) { return json::parse(LevelFileWriter::Write(LevelSourceReader::Read(source.dump()))); }

// Returns the first object of that name as a reference into the given level, so the level must
// outlive it; a temporary would leave it dangling. An unknown name gives a null value, and reading
// a member of that throws, which fails the test.
const json& ObjectNamed(const json& level, const std::string& name) {
    for (auto& o : level["objects"])
        if (o["name"] == name) return o;
    // Static so that the returned reference stays valid after the call.
    static const json none;
    return none;
}

// Gathers the types into a set, so neither order nor repeats matter. An object without components
// gives an empty set.
std::set<std::string> ComponentTypes(const json& object) {
    std::set<std::string> out;
    for (auto& c : object.value("components", json::array())) out.insert(c["type"].get<std::string>());
    return out;
}

// What a retry restores: only what a wrong pick changed, so that a right pick's change survives
// a later loss.
struct BackupCase {
    const char* name;
    std::function<void(json&)> change;
    std::set<std::string> activeBackups;  // props whose shown state a loss restores
    std::set<std::string> placeBackups;   // props whose place and size a loss restores
};

// Each case edits the small source and names the props whose backups should appear. The unchanged
// source already has a wrong option that shows Rock. Replacing that option's effects with a move
// of Rock, followed by showing Tent, changes the expectation to Rock's place and Tent's shown
// state, and scaling the hero adds no backup. A move added to the right option adds none either.
const BackupCase kBackupCases[] = {
    {"wrong_show", [](json&) {}, {"Rock"}, {}},
    {"wrong_on_and_off",
     [](json& s) { s["steps"][0]["options"][1]["plays"] = json::array({{{"on", "Rock"}, {"after", 1}}, {{"off", "Tent"}}}); },
     {"Rock", "Tent"}, {}},
    {"wrong_move_and_scale",
     [](json& s) {
         // Assigning the whole list drops the original showing of Rock, which is why only Tent is
         // expected among the active backups.
         s["steps"][0]["options"][1]["plays"] = json::array(
             {{{"move", "Rock"}, {"from", {0, 0}}, {"to", {1, 0}}, {"time", 1}, {"ease", 4},
               {"then", json::array({{{"show", "Tent"}}})}},
              {{"scale", "Hero"}, {"from", 1}, {"to", 0.5}, {"time", 1}, {"ease", 4}}});
     },
     {"Tent"}, {"Rock"}},
    {"right_move_is_kept",
     [](json& s) {
         // Appends to the right option and leaves the wrong one alone, so Rock's shown state is
         // still backed up while its place is not.
         s["steps"][0]["options"][0]["plays"].push_back(
             {{"move", "Rock"}, {"from", {0, 0}}, {"to", {1, 0}}, {"time", 1}, {"ease", 4}});
     },
     {"Rock"}, {}},
};

void PrintTo(const BackupCase& c, std::ostream* os) { *os << c.name; }

class LevelFileWriterBacksUp : public testing::TestWithParam<BackupCase> {};

TEST_P(LevelFileWriterBacksUp, OnlyWhatAWrongPickChanges) {
    json source = SmallSource();
    GetParam().change(source);
    json level = Written(source);
    std::map<int, std::string> names;
    // Filled before the backups are read, because a reference may point to an object later in the
    // list.
    for (auto& o : level["objects"]) names[o["id"].get<int>()] = o["name"].get<std::string>();
    std::set<std::string> active, place;
    for (auto& o : level["objects"]) {
        for (auto& c : o.value("components", json::array())) {
            // An active-state backup names its prop through a reference, while a place backup sits
            // on the very prop it restores. That is why one name is looked up and the other is
            // taken from the object.
            if (c["type"] == "GameObjectActiveStateBackup") active.insert(names.at(c["fields"]["targetGameObject"]["ref"].get<int>()));
            if (c["type"] == "TransformPositionScaleBackup") place.insert(o["name"].get<std::string>());
        }
    }
    EXPECT_EQ(active, GetParam().activeBackups);
    EXPECT_EQ(place, GetParam().placeBackups);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelFileWriterBacksUp, testing::ValuesIn(kBackupCases),
                         [](const testing::TestParamInfo<BackupCase>& info) { return std::string(info.param.name); });

TEST(LevelFileWriter, WiresTheStepFromArrivalToWinAndLoss) {
    json level = Written(SmallSource());
    // Listeners refer to components by id, not to the objects that carry them, so this map is
    // keyed by component id.
    std::map<int, json> byComponent;
    for (auto& o : level["objects"])
        for (auto& c : o.value("components", json::array())) byComponent[c["id"].get<int>()] = c;
    // Turns a listener list into the types of the components it points to, in order. An id that
    // belongs to no component makes at() throw. The key "listiner" has to be spelled as the level
    // format has it.
    auto listened = [&](const json& list) {
        std::vector<std::string> out;
        for (auto& l : list) out.push_back(byComponent.at(l["listiner"]["ref"].get<int>())["type"].get<std::string>());
        return out;
    };
    auto& start = ObjectNamed(level, "LevelStart")["components"][0];
    EXPECT_EQ(listened(start["fields"]["listiners"]), std::vector<std::string>{"ActionMove"});
    // The point opens the panel and says the step's line.
    auto& point = ObjectNamed(level, "Point1")["components"][0];
    EXPECT_EQ(listened(point["fields"]["listiners"]), (std::vector<std::string>{"ActionShowChoosePanel", "ActionShowDialogBubble"}));
    auto& right = ObjectNamed(level, "Right1")["components"][0]["fields"];
    // The small source has a single step, so its right pick leads straight to the win.
    EXPECT_EQ(listened(right["OnStopListiners"]), std::vector<std::string>{"ActionWinWithDelay"});
    EXPECT_EQ(right["OnPlayListiners"][0]["actionType"], 3) << "the step's line stops when a pick is made";
    auto& wrong = ObjectNamed(level, "Wrong1_2")["components"][0]["fields"];
    EXPECT_EQ(listened(wrong["OnStopListiners"]), std::vector<std::string>{"ActionLooseWithDelay"});
    auto& choices = ObjectNamed(level, "Choices1")["components"];
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(byComponent.at(choices[0]["fields"]["listiners"][0]["listiner"]["ref"].get<int>()), ObjectNamed(level, "Right1")["components"][0]);
    // Options are counted from 1 here, as in the name Wrong1_2: the second choice component waits
    // for option 2.
    EXPECT_EQ(choices[1]["fields"]["targetNumberOfChoose"], 2);
    // The hero carries no components of his own in the level file; his object only names the
    // template.
    EXPECT_EQ(ComponentTypes(ObjectNamed(level, "Hero")), std::set<std::string>{});
    EXPECT_EQ(ObjectNamed(level, "Hero")["template"], "Templates/Hero");
}

// Each speaker of a step has a bubble of its own that points at them; the hero's keeps its name.
TEST(LevelFileWriter, GivesEachSpeakerABubblePointingAtThem) {
    json source = SmallSource();
    // Only the step's speaker changes. The answers name no speaker of their own and stay with the
    // hero, which is why two bubbles are expected.
    source["steps"][0]["speaker"] = "Tent";
    json level = Written(source);
    std::map<int, std::string> names;
    for (auto& o : level["objects"]) names[o["id"].get<int>()] = o["name"].get<std::string>();
    std::map<std::string, std::string> speakerOf;
    for (auto& o : level["objects"])
        for (auto& c : o.value("components", json::array()))
            if (c["type"] == "SpeechBubblePlacer") speakerOf[o["name"]] = names.at(c["fields"]["speaker"]["ref"].get<int>());
    EXPECT_EQ(speakerOf, (std::map<std::string, std::string>{{"Bubble1", "Hero"}, {"Bubble1Tent", "Tent"}}));
    std::map<int, std::string> bubbleOf;  // a dialogue controller's id -> its bubble
    for (auto& o : level["objects"])
        for (auto& c : o.value("components", json::array()))
            if (c["type"] == "DialogBubbleController") bubbleOf[c["id"].get<int>()] = o["name"].get<std::string>();
    // Follows an action's reference to its dialogue controller and gives the name of the object
    // that holds it.
    auto saidIn = [&](const std::string& action) {
        return bubbleOf.at(ObjectNamed(level, action)["components"][0]["fields"]["dialogBubbleController"]["ref"].get<int>());
    };
    EXPECT_EQ(saidIn("Say1"), "Bubble1Tent");
    EXPECT_EQ(saidIn("Say1_1"), "Bubble1");
    EXPECT_EQ(saidIn("Say1_2"), "Bubble1");
}

TEST(LevelFileWriter, ResolvesRawNamesAndRefusesUnknownOnes) {
    json source = SmallSource();
    // Raw objects may name a prop both as their parent and inside a component's reference; both
    // names have to come out as that prop's id.
    source["raw"] = json::array({{{"id", 10000}, {"name", "Find"}, {"parent", "Tent"},
                                  {"components", json::array({{{"type", "ActionShow"}, {"id", 10001}, {"fields", {{"targetGameObject", {{"ref", "Rock"}}}}}}})}}});
    json level = Written(source);
    auto& find = ObjectNamed(level, "Find");
    EXPECT_EQ(find["parent"], ObjectNamed(level, "Tent")["id"]);
    EXPECT_EQ(find["components"][0]["fields"]["targetGameObject"]["ref"], ObjectNamed(level, "Rock")["id"]);
    // The same source, now with a parent that no prop has, must be refused with the exact place of
    // the bad name.
    source["raw"][0]["parent"] = "Nowhere";
    try {
        Written(source);
        FAIL() << "written without a problem";
    } catch (const levelsource::LevelSourceError& e) {
        EXPECT_EQ(std::string(e.what()), "raw[0].parent: \"Nowhere\" is not a prop");
    }
}

}  // namespace

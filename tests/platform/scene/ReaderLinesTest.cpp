// The reader's lines name the object and component a problem is in, and for an id given twice
// the one that had it first, exactly as a designer reads them: whichever of object and
// component holds each id, in the object being read or an earlier one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PrefabReader.h"

namespace {

// Has a single text field, so a misspelled name such as txt is reported as unknown.
class Badge : public engine::Component {
public:
    std::string text;
    // Ties the name used in a content file to the member; the reader's lines quote that name.
    static void Describe(engine::Fields<Badge>& f) { f("text", &Badge::text); }
};

// Its whole-number field gives the cases a value of the wrong kind: a text where a number is
// expected.
class Counter : public engine::Component {
public:
    int count = 0;
    static void Describe(engine::Fields<Counter>& f) { f("count", &Counter::count); }
};

struct LinesCase {
    const char* name;
    // Pasted into the level's text as it stands, so it must be a complete JSON list.
    std::string objects;  // the "objects" list of a level
    // Every problem in the order it is reported. It must not be empty, because the test takes its
    // first entry.
    std::vector<std::string> lines;
};

// Each case gets its own directory and engine. The directory is declared first because the engine
// takes its path as a root.
class ReaderLines : public ::testing::TestWithParam<LinesCase> {
protected:
    testsupport::TempDir dir;
    engine::Engine engine{{dir.path()}};
    ReaderLines() {
        // Both types must be known before a level is read, or the cases would report an unknown
        // type instead of the problem they are about.
        engine.registry().Register<Badge>("Badge");
        engine.registry().Register<Counter>("Counter");
        // The template that a case names as Templates/Sign, without the extension. Its object is
        // called Sign, the name a line shows for an instance that has none of its own.
        auto file = dir.path() / "Templates" / "Sign.json";
        std::filesystem::create_directories(file.parent_path());
        testsupport::WriteFile(file, R"({"objects": [{"id": 1, "name": "Sign", "components": [{"type": "Badge", "id": 2}]}]})");
    }
    // Reads the case's level with a new reader on each call, so ids met in one mode cannot count
    // as used twice in the next. Each problem becomes one line: where it is, a colon, then the
    // message.
    std::vector<std::string> Lines(engine::PrefabReader::Mode mode) {
        std::string text = R"({"objects": )" + GetParam().objects + "}";
        auto read = engine::PrefabReader(engine.registry(), &engine.resources()).ReadText(text, "Levels/Test.json", mode);
        std::vector<std::string> lines;
        for (auto& p : read.problems) lines.push_back(p.where + ": " + p.message);
        return lines;
    }
};

TEST_P(ReaderLines, NameWhereEachProblemIs) {
    // Whole lists are compared, so a missing, extra or reordered line fails as well as a wrong
    // text.
    EXPECT_EQ(Lines(engine::PrefabReader::Mode::EveryProblem), GetParam().lines);
    // The game stops at the first of them.
    EXPECT_EQ(Lines(engine::PrefabReader::Mode::FirstProblem), std::vector<std::string>{GetParam().lines.front()});
}

// Objects and components share one range of ids, so the first cases try each pairing of who holds
// an id and who repeats it. A parent must be an object: id 2 exists as a component and is still
// reported missing. An object with no id is labelled by its place, #1, and a component with no id
// by its type alone. The unnamed instance is Sign in its own line but GameObject where a later
// object's line refers back to it. In the last case 5000 characters exceed the 4096-byte limit,
// and that is the only problem reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderLines,
    ::testing::Values(
        LinesCase{"ObjectIdOfAnEarlierObject", R"([{"id": 1, "name": "A"}, {"id": 1, "name": "B"}])",
                  {R"(object "B" (id 1): id 1 is used twice, also by object "A" (id 1))"}},
        LinesCase{"ComponentIdOfAnEarlierObject",
                  R"([{"id": 1, "name": "A"}, {"id": 2, "name": "B", "components": [{"type": "Badge", "id": 1}]}])",
                  {R"(object "B" (id 2), component Badge (id 1): id 1 is used twice, also by object "A" (id 1))"}},
        LinesCase{"ComponentIdOfItsOwnObject", R"([{"id": 1, "name": "A", "components": [{"type": "Badge", "id": 1}]}])",
                  {R"(object "A" (id 1), component Badge (id 1): id 1 is used twice, also by object "A" (id 1))"}},
        LinesCase{"ComponentIdOfAComponentBeside",
                  R"([{"id": 1, "name": "A", "components": [{"type": "Badge", "id": 2}, {"type": "Counter", "id": 2}]}])",
                  {R"(object "A" (id 1), component Counter (id 2): id 2 is used twice, also by object "A" (id 1), component Badge (id 2))"}},
        LinesCase{"ObjectIdOfAnEarlierComponent",
                  R"([{"id": 1, "name": "A", "components": [{"type": "Badge", "id": 2}]}, {"id": 2, "name": "B"}])",
                  {R"(object "B" (id 2): id 2 is used twice, also by object "A" (id 1), component Badge (id 2))"}},
        LinesCase{"UnnamedInstanceHoldsTheIdFirst",
                  R"([{"id": 1, "template": "Templates/Sign", "tag": 5}, {"id": 1, "name": "B"}])",
                  {R"(object "Sign" (id 1), field tag: tag must be a text)",
                   R"(object "B" (id 1): id 1 is used twice, also by object "GameObject" (id 1))"}},
        LinesCase{"ParentIsAComponent",
                  R"([{"id": 1, "name": "A", "components": [{"type": "Badge", "id": 2}]}, {"id": 3, "name": "B", "parent": 2}])",
                  {R"(object "B" (id 3), field parent: refers to missing object id 2)"}},
        LinesCase{"NoNameNoId", R"([{"name": 5}])",
                  {R"(object "GameObject" (#1): name must be a text)", R"(object "GameObject" (#1): has no id)"}},
        LinesCase{"FieldsOfComponentsAndTransform",
                  R"([{"id": 1, "name": "A", "transform": {"size": 1},
                       "components": [{"type": "Badge", "fields": {"txt": "x"}}, {"type": "Counter", "id": 4, "fields": {"count": "x"}}]}])",
                  {R"(object "A" (id 1), transform, field size: unknown field of Transform)",
                   R"(object "A" (id 1), component Badge, field txt: unknown field of Badge)",
                   R"(object "A" (id 1), component Counter (id 4), field count: expected a whole number, found a text)"}},
        // A list where an object goes, growing (and moving its entries) after a text where the
        // object's name would be: the parse's label still names it.
        LinesCase{"TooLongTextInAListWhereAnObjectGoes",
                  R"([{"id": 5, "name": "A"}, ["x", 1, 2, 3, 4, 5, 6, 7, 8, ")" + std::string(5000, 'y') + R"("]])",
                  {R"(object "x" (id 5), field name: a text longer than 4096 bytes)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

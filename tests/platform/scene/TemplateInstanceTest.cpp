// Objects of a file built from a template ("template": "Path"): the template's root with its
// components and children, the file's own members laid over it, and the bounds of templates
// that read templates. Files are read as the game reads a level (through the resources), so the
// level itself counts as the first of the chain.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/PrefabReader.h"

namespace {

// Covers both ways a {"ref": id} can land: target wants an object, other wants a component. With
// {"ref": 1} on both, target must be object 1 itself and other must be the Tally that sits on it.
class Tally : public engine::Component {
public:
    // Zero unless a file sets it, so the 7 seen on an instance can have come from the template's
    // fields alone.
    int count = 0;
    engine::ObjRef<engine::GameObject> target;
    engine::ObjRef<Tally> other;
    static void Describe(engine::Fields<Tally>& f) {
        // The names given here are the keys under "fields" in the JSON below, and a refusal quotes
        // them too, as in "component Tally, field count". Changing one means changing the JSON
        // texts and the expected messages.
        f("count", &Tally::count);
        f("target", &Tally::target);
        f("other", &Tally::other);
    }
};

// Tells apart components of one kind by their text: "root" and "body" come from the template,
// "level" from the level file.
class Marker : public engine::Component {
public:
    std::string note;
    static void Describe(engine::Fields<Marker>& f) { f("note", &Marker::note); }
};

// A second kind of transform, as a UI transform is one.
class PanelTransform : public engine::Transform {
public:
    // A value a plain Transform has no place for. The template sets 30 and the level leaves it
    // out, so finding 30 shows that both the kind and its own values came through.
    float width = 0;
    static void Describe(engine::Fields<PanelTransform>& f) {
        // Adds the fields shared by transforms before the one of this kind, so "position" and
        // "width" can stand in the same transform object.
        engine::DescribeTransform(f);
        f("width", &PanelTransform::width);
    }
};

// The figure most cases build on: a root with two components, one of them pointing at its
// second child, and two children in order.
const char* kFigure = R"({"objects": [
  {"id": 1, "name": "Figure", "tag": "Hero", "layer": 3, "transform": {"position": [0, 0], "scale": [2, 2, 1]},
   "components": [{"type": "Tally", "id": 2, "fields": {"count": 7, "target": {"ref": 4}}}, {"type": "Marker", "id": 5, "fields": {"note": "root"}}]},
  {"id": 3, "name": "Body", "parent": 1, "components": [{"type": "Marker", "id": 6, "fields": {"note": "body"}}]},
  {"id": 4, "name": "Hand", "parent": 1, "active": false}
]})";

// A content folder of its own for one test, with an engine that reads from it. The order of the
// members matters: engine is built from dir.path(), so dir has to be declared first, and it is
// then destroyed last, after the engine that reads from it.
struct Content {
    testsupport::TempDir dir;
    engine::Engine engine{{dir.path()}};
    // These are the names the JSON uses under "type". They have to be registered before a level or
    // template that mentions them is read.
    Content() {
        engine.registry().Register<Tally>("Tally");
        engine.registry().Register<Marker>("Marker");
        engine.registry().Register<PanelTransform>("PanelTransform");
    }
    // Takes a path as the content names it, without the ending: "Templates/Figure" is written to
    // Templates/Figure.json below the temporary folder, and folders on the way are made as needed.
    void Write(const std::string& path, const std::string& text) {
        auto file = dir.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        testsupport::WriteFile(file, text);
    }
    // Writes the text as Levels/Test.json and loads it by that path, which is why refusals begin
    // with "Levels/Test.json" and circles are told from "Levels/Test" onwards. Templates must be
    // written before this call, since the load reads them. The result is a plain reference, so
    // callers use it while this Content is still alive.
    engine::GameObject& Level(const std::string& text) {
        Write("Levels/Test", text);
        engine::GameObject* level = engine.resources().Load("Levels/Test");
        // A missing level is a mistake in the test and not a refused file. It is therefore thrown
        // as another kind of exception, which ErrorOf does not catch, so it cannot pass for an
        // expected refusal.
        if (!level) throw std::logic_error("no level");
        return *level;
    }
    // Gives the refusal's text, or "no error" when the level loads. That text does not start with
    // "Levels/Test.json: object ", so a bad case that loads after all fails at the first check of
    // its message.
    std::string ErrorOf(const std::string& text) {
        try {
            Level(text);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "no error";
    }
};

// Puts the given objects after a root with id 100, which they name as their parent. The high id
// leaves 1, 2 and 3 free for the cases. The argument is one or more objects joined by commas; an
// empty one would leave a comma before the closing bracket.
std::string LevelWith(const std::string& objects) {
    return R"({"objects": [{"id": 100, "name": "Level"}, )" + objects + "]}";
}

// Keeps the order of the children, so comparing the whole list checks order and number as well as
// names.
std::vector<std::string> ChildNames(const engine::GameObject& go) {
    std::vector<std::string> names;
    for (auto& c : go.children()) names.push_back(c->name());
    return names;
}

// One sound file and what must hold of the level it builds.
struct InstanceCase {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // has to be unique there and made of letters, digits or underscores.
    const char* name;
    // From path without ".json" to the text of the file.
    std::map<std::string, std::string> templates;
    std::string level;
    // Returns void because ASSERT_ macros can be used only in functions that do. A failed one
    // leaves this function, which is enough to keep the lines after it from following a null
    // pointer.
    std::function<void(engine::GameObject& level)> check;
};

class TemplateInstances : public ::testing::TestWithParam<InstanceCase> {};

TEST_P(TemplateInstances, BuildTheTemplatesRootWithTheFilesMembersOverIt) {
    Content content;
    // Written first, because Level below loads at once and the templates must already be on disk.
    for (auto& [path, text] : GetParam().templates) content.Write(path, text);
    GetParam().check(content.Level(GetParam().level));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateInstances,
    ::testing::Values(
        InstanceCase{"TheRootsPartsInTheirOrder",
                 {{"Templates/Figure", kFigure}},
                 LevelWith(R"({"id": 1, "parent": 100, "template": "Templates/Figure"})"),
                 [](engine::GameObject& level) {
                     // The level gives this instance no name, so it is found under the one its
                     // template's root has.
                     engine::GameObject* hero = level.FindChild("Figure");
                     ASSERT_NE(hero, nullptr);
                     EXPECT_EQ(hero->tag(), "Hero");
                     EXPECT_EQ(hero->layer(), 3);
                     EXPECT_EQ(hero->transform().localScale(), (engine::Vector3{2, 2, 1}));
                     ASSERT_NE(hero->GetComponent<Tally>(), nullptr);
                     EXPECT_EQ(hero->GetComponent<Tally>()->count, 7);
                     EXPECT_EQ(hero->GetComponent<Marker>()->note, "root");
                     // The order in the template file, which is also the order in which they must
                     // hang below the instance.
                     EXPECT_EQ(ChildNames(*hero), (std::vector<std::string>{"Body", "Hand"}));
                     EXPECT_EQ(hero->FindChild("Body")->GetComponent<Marker>()->note, "body");
                     EXPECT_FALSE(hero->FindChild("Hand")->activeSelf());
                     // Its inner reference points into this copy, not into the template.
                     EXPECT_EQ(hero->GetComponent<Tally>()->target.get(), hero->FindChild("Hand"));
                 }},
        InstanceCase{"TheFilesMembersOverride",
                 {{"Templates/Figure", kFigure}},
                 LevelWith(R"({"id": 1, "parent": 100, "template": "Templates/Figure", "name": "Hero", "tag": "Player",
                   "active": false, "layer": 5, "transform": {"position": [4, -1]}})"),
                 [](engine::GameObject& level) {
                     // Found by the name the level gives it, which has replaced "Figure".
                     engine::GameObject* hero = level.FindChild("Hero");
                     ASSERT_NE(hero, nullptr);
                     EXPECT_EQ(hero->tag(), "Player");
                     EXPECT_FALSE(hero->activeSelf());
                     EXPECT_EQ(hero->layer(), 5);
                     // The file gives two numbers and z stays 0, as it is in the template too.
                     EXPECT_EQ(hero->transform().localPosition(), (engine::Vector3{4, -1, 0}));
                     // What the file does not state stays as the template has it.
                     EXPECT_EQ(hero->transform().localScale(), (engine::Vector3{2, 2, 1}));
                 }},
        InstanceCase{"TheFilesComponentsAndChildrenComeAfterTheTemplates",
                 {{"Templates/Figure", kFigure}},
                 LevelWith(R"({"id": 1, "parent": 100, "template": "Templates/Figure",
                   "components": [{"type": "Marker", "id": 2, "fields": {"note": "level"}}]},
                  {"id": 3, "name": "Balloon", "parent": 1})"),
                 [](engine::GameObject& level) {
                     engine::GameObject* hero = level.FindChild("Figure");
                     ASSERT_NE(hero, nullptr);
                     // The level's Marker has id 2 and Balloon has id 3, ids the template already
                     // uses for its Tally and for Body. Both files load together because a
                     // template's ids are kept apart from those of the file that uses it.
                     // "parent": 1 means the instance in the level.
                     auto markers = hero->GetComponents<Marker>();
                     ASSERT_EQ(markers.size(), 2u);
                     EXPECT_EQ(markers[0]->note, "root");
                     EXPECT_EQ(markers[1]->note, "level");
                     EXPECT_EQ(ChildNames(*hero), (std::vector<std::string>{"Body", "Hand", "Balloon"}));
                 }},
        InstanceCase{"OtherObjectsReferToTheInstancesRoot",
                 {{"Templates/Figure", kFigure}},
                 LevelWith(R"({"id": 1, "parent": 100, "template": "Templates/Figure"},
                  {"id": 2, "name": "Walk", "parent": 100, "components": [{"type": "Tally", "fields": {"target": {"ref": 1}, "other": {"ref": 1}}}]})"),
                 [](engine::GameObject& level) {
                     engine::GameObject* hero = level.FindChild("Figure");
                     // Walk carries a Tally of its own, so the checks below also show that the
                     // references reach the instance and do not stay on the object holding them.
                     auto* walk = level.FindChild("Walk")->GetComponent<Tally>();
                     EXPECT_EQ(walk->target.get(), hero);
                     // A field that wants a component takes the one the template gave the root.
                     EXPECT_EQ(walk->other.get(), hero->GetComponent<Tally>());
                 }},
        InstanceCase{"TwoInstancesAreTwoCopies",
                 {{"Templates/Figure", kFigure}},
                 LevelWith(R"({"id": 1, "parent": 100, "template": "Templates/Figure", "name": "A"},
                  {"id": 2, "parent": 100, "template": "Templates/Figure", "name": "B"})"),
                 [](engine::GameObject& level) {
                     // Both copies come from the same text, where the target is id 4. Each must
                     // find its own Hand: were ids looked up across the whole level, the two would
                     // compete for that one number and one copy could point into the other.
                     engine::GameObject* a = level.FindChild("A");
                     engine::GameObject* b = level.FindChild("B");
                     ASSERT_TRUE(a && b);
                     EXPECT_EQ(a->GetComponent<Tally>()->target.get(), a->FindChild("Hand"));
                     EXPECT_EQ(b->GetComponent<Tally>()->target.get(), b->FindChild("Hand"));
                 }},
        InstanceCase{"ATemplateHoldsAnInstanceOfAnother",
                 {{"Templates/Figure", kFigure},
                  {"Templates/Pair",
                   R"({"objects": [{"id": 1, "name": "Pair"}, {"id": 2, "parent": 1, "template": "Templates/Figure", "name": "Left"}]})"}},
                 LevelWith(R"({"id": 1, "parent": 100, "template": "Templates/Pair"})"),
                 [](engine::GameObject& level) {
                     // Two steps down: the level's instance brings Pair, and the instance inside
                     // Pair brings Figure's children. "Left" is laid over Figure's name by the
                     // template, not by the level.
                     engine::GameObject* left = level.FindChild("Pair")->FindChild("Left");
                     ASSERT_NE(left, nullptr);
                     EXPECT_EQ(ChildNames(*left), (std::vector<std::string>{"Body", "Hand"}));
                 }},
        InstanceCase{"AnInstanceKeepsItsTemplatesKindOfTransform",
                 {{"Templates/Panel", R"({"objects": [{"id": 1, "name": "Panel", "transform": {"type": "PanelTransform", "width": 30}}]})"}},
                 LevelWith(R"({"id": 1, "parent": 100, "template": "Templates/Panel", "transform": {"type": "PanelTransform", "position": [1, 2]}})"),
                 [](engine::GameObject& level) {
                     // The cast shows the real class of the transform, which the position alone
                     // would not. The level may repeat the template's type, as here; naming a
                     // different one is refused, see AnotherKindOfTransform.
                     auto* panel = dynamic_cast<PanelTransform*>(&level.FindChild("Panel")->transform());
                     ASSERT_NE(panel, nullptr);
                     EXPECT_FLOAT_EQ(panel->width, 30);
                     EXPECT_EQ(panel->localPosition(), (engine::Vector3{1, 2, 0}));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Templates that form a chain: Templates/T1 holds an instance of Templates/T2, and so on; the
// last holds no instance.
std::map<std::string, std::string> Chain(int length) {
    std::map<std::string, std::string> out;
    for (int i = 1; i <= length; ++i) {
        // Starts with a comma because it is put right behind the root object. Chain(2) gives T1 as
        // its root plus an instance of Templates/T2, and T2 as a root alone. The inner instance
        // has no name of its own, so it appears under the name of the next template's root.
        std::string inner = i < length ? R"(, {"id": 2, "parent": 1, "template": "Templates/T)" + std::to_string(i + 1) + "\"}" : "";
        out["Templates/T" + std::to_string(i)] = R"({"objects": [{"id": 1, "name": "T)" + std::to_string(i) + "\"}" + inner + "]}";
    }
    return out;
}

// A template whose root has `levels` objects below it, one under the other.
std::string Tower(int levels) {
    // The floors number one more than `levels`, since the root is a floor as well: Tower(2) makes
    // Floor1, Floor2 and Floor3, with ids 1 to 3.
    std::string objects = R"({"id": 1, "name": "Floor1"})";
    // Each floor names the one before it as its parent, which makes a single line downwards
    // without branches.
    for (int i = 2; i <= levels + 1; ++i)
        objects += R"(, {"id": )" + std::to_string(i) + R"(, "name": "Floor)" + std::to_string(i) + R"(", "parent": )" +
                   std::to_string(i - 1) + "}";
    return R"({"objects": [)" + objects + "]}";
}

struct BadInstanceCase {
    const char* name;
    std::map<std::string, std::string> templates;
    std::string level;
    // Pieces that must all occur in the refusal, in no set order. The start of the line is the
    // same for every case and is checked by the test itself.
    std::vector<std::string> mentions;
};

class BadTemplateInstances : public ::testing::TestWithParam<BadInstanceCase> {};

// The game's read stops with one line naming the level file, the object and the template; the
// checker's read lists the same line first.
TEST_P(BadTemplateInstances, AreRefusedNamingFileObjectAndTemplate) {
    Content content;
    for (auto& [path, text] : GetParam().templates) content.Write(path, text);
    // Goes through the resources as the game does, and also leaves the level on disk for the
    // second load below.
    std::string error = content.ErrorOf(GetParam().level);
    // rfind with position 0 can match only at the very start, so this asks whether the line begins
    // with these words.
    EXPECT_EQ(error.rfind("Levels/Test.json: object ", 0), 0u) << error;
    for (auto& m : GetParam().mentions) EXPECT_NE(error.find(m), std::string::npos) << "wanted: " << m << "\nin: " << error;
    // A refusal inside a template is carried within the level's own line, as in ABadTemplate, and
    // must not break it in two.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Nothing of a failed read is kept: the level is refused again, not found half-built.
    EXPECT_THROW(content.engine.resources().Load("Levels/Test"), engine::ContentError);

    // The reader below is handed the text directly, so the level is entered by hand as the first
    // of the chain. Without this the circles would be told without "Levels/Test" in front, and
    // Chain(8) would count eight files instead of nine and so stay within the bound.
    content.engine.resources().BeginReading("Levels/Test");
    // In this mode problems are gathered in the result, where the game's load throws at the first
    // one.
    auto every = engine::PrefabReader(content.engine.registry(), &content.engine.resources())
                     .ReadText(GetParam().level, "Levels/Test.json", engine::PrefabReader::Mode::EveryProblem);
    // Closes the BeginReading above; the two calls belong together around the read.
    content.engine.resources().EndReading();
    // Stops here when the list is empty, because the next check takes its first entry.
    ASSERT_FALSE(every.problems.empty());
    EXPECT_EQ(every.problems.front().Line(), error);
    // With a problem found, no objects are handed out, not even the level's root, which had
    // nothing wrong with it.
    EXPECT_TRUE(every.roots.empty());
}

// The circle cases cover both ways back: in NeedsItselfThroughAnother, A holds an instance of B,
// while B leads to A through an {"asset": path} in a component's field, and this counts as a step
// like any other. AReferenceIntoTheTemplate is the counterpart of the separate ids: 4 is Hand
// inside the template, but the level has no object 4, so Walk cannot reach it by that number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateInstances,
    ::testing::Values(
        BadInstanceCase{"MissingTemplate", {}, LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/None"})"),
                {"object \"Hero\" (id 1), template Templates/None: no template at Templates/None"}},
        BadInstanceCase{"NotAPath", {}, LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": {"asset": "Templates/Figure"}})"),
                {"object \"Hero\" (id 1), field template: template must be the path of a template"}},
        BadInstanceCase{"OutsideTheContent", {}, LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "../Templates/Figure"})"),
                {"template ../Templates/Figure: no template at"}},
        BadInstanceCase{"TwoRoots",
                {{"Templates/Two", R"({"objects": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"}]})"}},
                LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/Two"})"),
                {"object \"Hero\" (id 1), template Templates/Two: ", "needs exactly one root object, found 2"}},
        BadInstanceCase{"NoRoot", {{"Templates/Empty", R"({"objects": []})"}},
                LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/Empty"})"),
                {"template Templates/Empty: ", "found 0"}},
        BadInstanceCase{"ABadTemplate",
                {{"Templates/Bad", R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Tally", "fields": {"count": "many"}}]}]})"}},
                LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/Bad"})"),
                {"object \"Hero\" (id 1), template Templates/Bad: Templates/Bad.json: object \"Root\" (id 1), component Tally, field count"}},
        BadInstanceCase{"NeedsItself",
                {{"Templates/Self", R"({"objects": [{"id": 1, "name": "Self"}, {"id": 2, "parent": 1, "template": "Templates/Self"}]})"}},
                LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/Self"})"),
                {"template Templates/Self: ", "refers to itself through Levels/Test -> Templates/Self -> Templates/Self"}},
        BadInstanceCase{"NeedsItselfThroughAnother",
                {{"Templates/A", R"({"objects": [{"id": 1, "name": "A"}, {"id": 2, "parent": 1, "template": "Templates/B"}]})"},
                 {"Templates/B", R"({"objects": [{"id": 1, "name": "B", "components": [{"type": "Tally", "fields": {"target": {"asset": "Templates/A"}}}]}]})"}},
                LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/A"})"),
                {"template Templates/A: ", "refers to itself through Levels/Test -> Templates/A -> Templates/B -> Templates/A"}},
        BadInstanceCase{"TheLevelThroughItsTemplate",
                {{"Templates/Back", R"({"objects": [{"id": 1, "name": "Back"}, {"id": 2, "parent": 1, "template": "Levels/Test"}]})"}},
                LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/Back"})"),
                {"refers to itself through Levels/Test -> Templates/Back -> Levels/Test"}},
        // With the level, eight files read each other: one more is past the bound.
        BadInstanceCase{"ChainPastTheBound", Chain(8), LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/T1"})"),
                {"object \"Hero\" (id 1), template Templates/T1: ", "templates read through more than 8 others"}},
        BadInstanceCase{"AnotherKindOfTransform", {{"Templates/Figure", kFigure}},
                LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/Figure", "transform": {"type": "PanelTransform"}})"),
                {"object \"Hero\" (id 1), transform: an instance keeps its template's transform, a Transform"}},
        // The level's root, the instance and 63 floors below it: 65 objects from top to bottom.
        BadInstanceCase{"NestedTooDeepThroughTheTemplate", {{"Templates/Tower", Tower(63)}},
                LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/Tower"})"),
                {"object \"Hero\" (id 1), field parent: nested deeper than 64 objects"}},
        BadInstanceCase{"AReferenceIntoTheTemplate", {{"Templates/Figure", kFigure}},
                LevelWith(R"({"id": 1, "parent": 100, "template": "Templates/Figure"},
                  {"id": 2, "name": "Walk", "parent": 100, "components": [{"type": "Tally", "fields": {"target": {"ref": 4}}}]})"),
                {"object \"Walk\" (id 2), component Tally, field target: refers to missing id 4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bounds themselves are sound: seven templates below the level, and a template as deep as
// the bound allows once it sits in the level, are read.
TEST(TemplateInstanceBounds, AChainAndATreeAtTheBoundAreRead) {
    Content content;
    // Seven templates and the level make eight files, the most that may read through each other.
    // Chain(8) in the refused cases is one more.
    for (auto& [path, text] : Chain(7)) content.Write(path, text);
    // 63 floors, which with the level's root above them make 64 objects from top to bottom,
    // exactly the bound. Tower(63) is refused.
    content.Write("Templates/Tower", Tower(62));
    engine::GameObject& level =
        content.Level(LevelWith(R"({"id": 1, "parent": 100, "template": "Templates/T1"}, {"id": 2, "parent": 100, "template": "Templates/Tower"})"));
    engine::GameObject* at = level.FindChild("T1");
    // Walks from T1 down to T7. A missing step leaves the pointer null and ends the loop, so the
    // one check after it covers the whole way.
    for (int i = 2; at && i <= 7; ++i) at = at->FindChild("T" + std::to_string(i));
    EXPECT_NE(at, nullptr);
    // Finding the top floor is enough for the tower: had it been too deep, Level would have thrown
    // before this point.
    EXPECT_NE(level.FindChild("Floor1"), nullptr);
}

// The checker's lines for what a template made name the instance, the template and the part.
TEST(TemplateInstanceLabels, NameTheInstanceTheTemplateAndThePart) {
    Content content;
    content.Write("Templates/Figure", kFigure);
    // The level is never written to disk here. Its text goes straight to the reader, and
    // "Levels/Test.json" serves as the name to report; only the template is a file.
    auto read = engine::PrefabReader(content.engine.registry(), &content.engine.resources())
                    .ReadText(LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/Figure"})"), "Levels/Test.json",
                              engine::PrefabReader::Mode::EveryProblem);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(read.problems.empty()) << read.problems.front().Line();
    engine::GameObject* hero = read.roots.front()->FindChild("Hero");
    // The labels are pairs of an object and its text, searched by address, so a component and the
    // object it sits on can have different labels.
    auto labelOf = [&](const engine::Object* o) {
        for (auto& [object, label] : read.labels)
            if (object == o) return label;
        // Makes a part without a label show up as a failed comparison with readable text.
        return std::string("(none)");
    };
    // The instance's root stands in the level file itself, so its label has the level's name and
    // id and no template. Parts the template made add the template's path, and a child of the
    // template is named after a colon, without its id.
    EXPECT_EQ(labelOf(hero), "object \"Hero\" (id 1)");
    EXPECT_EQ(labelOf(hero->GetComponent<Tally>()), "object \"Hero\" (id 1), template Templates/Figure, component Tally");
    EXPECT_EQ(labelOf(hero->FindChild("Body")->GetComponent<Marker>()),
              "object \"Hero\" (id 1), template Templates/Figure: object \"Body\", component Marker");
}

}  // namespace

namespace {

// The checker's read of an instance whose template cannot be read tells that once, not also a
// mismatch with the stand-in's transform.
TEST(TemplateInstanceProblems, AnUnreadableTemplateIsToldOnce) {
    // No template is written, so Templates/None cannot be found.
    Content content;
    auto read = engine::PrefabReader(content.engine.registry(), &content.engine.resources())
                    .ReadText(LevelWith(R"({"id": 1, "name": "Hero", "parent": 100, "template": "Templates/None",
                                           "transform": {"type": "PanelTransform", "position": [1, 0]}})"),
                              "Levels/Test.json", engine::PrefabReader::Mode::EveryProblem);
    std::vector<std::string> lines;
    for (auto& p : read.problems) lines.push_back(p.Line());
    // Compares the whole list, so a second line about the transform would fail the test and be
    // shown in the output.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Levels/Test.json: object \"Hero\" (id 1), template Templates/None: no template at Templates/None"}));
}

}  // namespace

/*
 * Builds object trees from JSON text, copies them and checks the result, then feeds in faulty
 * input and checks the error text. The component types list their fields in Describe and are
 * registered by name in the fixture; from that the loader fills the fields and turns ids into
 * references. A built tree is a detached template whose Awake hasn't run, and Instantiate makes a
 * live copy with its references already redirected. The last tests go through Resources, which
 * loads from files in a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "platform/scene/Prefab.h"
#include "platform/time/Behaviour.h"

using namespace engine;

namespace {

// A plain struct rather than a component: describing its fields is enough for it to be read as an
// element of a list.
struct Waypoint {
    Vector3 at;
    float wait = 0;
    static void Describe(Fields<Waypoint>& f) {
        f("at", &Waypoint::at);
        f("wait", &Waypoint::wait);
    }
};

// Covers the kinds of field the tests load: number, text, references to an object and to a
// component, a list of references and a list of structs.
class Walker : public Behaviour {
public:
    float speed = 1;
    std::string label;
    ObjRef<GameObject> target;
    ObjRef<Walker> buddy;
    std::vector<ObjRef<GameObject>> stops;
    std::vector<Waypoint> path;
    // Left out of Describe, so it holds what Awake saw and isn't a field that prefab text sets.
    bool awokeWithTarget = false;
    void Awake() override { awokeWithTarget = static_cast<bool>(target); }
    static void Describe(Fields<Walker>& f) {
        f("speed", &Walker::speed);
        f("label", &Walker::label);
        f("target", &Walker::target);
        f("buddy", &Walker::buddy);
        f("stops", &Walker::stops);
        f("path", &Walker::path);
    }
};

class FastWalker : public Walker {
public:
    int boost = 2;
    static void Describe(Fields<FastWalker>& f) {
        // Without this only boost would be described, and the target given to the FastWalker in
        // kPrefab would be an unknown field.
        f.Inherit<Walker>();
        f("boost", &FastWalker::boost);
    }
};

// Objects and components share one set of ids, so a reference can name either. Root refers to 3
// and 4 before they appear and Helper refers back to 1, so references can't all be resolved while
// reading from top to bottom. Object 5 carries component 4, a FastWalker, which must be accepted
// where buddy asks for a Walker.
const char* kPrefab = R"({"objects": [
  {"id": 1, "name": "Root", "parent": null, "transform": {"position": [1, 2, 3]},
   "components": [{"type": "Walker", "id": 2, "fields": {"speed": 2.5, "label": "lead",
      "target": {"ref": 3}, "buddy": {"ref": 4}, "stops": [{"ref": 3}, null],
      "path": [{"at": [1, 1], "wait": 0.5}]}}]},
  {"id": 3, "name": "Goal", "parent": 1, "tag": "Finish", "active": false},
  {"id": 5, "name": "Helper", "parent": 1,
   "components": [{"type": "FastWalker", "id": 4, "fields": {"boost": 7, "target": {"ref": 1}}}]}
]})";

struct PrefabTest : enginetest::EngineFixture, ::testing::Test {
    PrefabTest() {
        engine.registry().Register<Walker>("Walker");
        engine.registry().Register<FastWalker>("FastWalker");
    }
    std::vector<std::unique_ptr<GameObject>> Build(const std::string& text) {
        // The text is handed over directly, so the path serves to name the source in error
        // messages.
        return PrefabLoader(engine.registry(), &engine.resources()).BuildText(text, "Levels/Test.json");
    }
    // Gives the message of a ContentError, or a fixed text when the build succeeds. An exception
    // of another type passes through and fails the test.
    std::string ErrorOf(const std::string& text) {
        try {
            Build(text);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(PrefabTest, BuildsObjectsFieldsAndReferences) {
    auto roots = Build(kPrefab);
    ASSERT_EQ(roots.size(), 1u);
    GameObject& root = *roots[0];
    auto* walker = root.GetComponent<Walker>();
    ASSERT_NE(walker, nullptr);
    EXPECT_FLOAT_EQ(walker->speed, 2.5f);
    EXPECT_EQ(walker->label, "lead");
    EXPECT_EQ(walker->target.get(), root.FindChild("Goal"));
    EXPECT_EQ(walker->buddy.get(), root.FindChild("Helper")->GetComponent<FastWalker>());
    ASSERT_EQ(walker->stops.size(), 2u);
    // A null in a list keeps its place as an empty reference, so the list still has two elements.
    EXPECT_FALSE(walker->stops[1]);
    ASSERT_EQ(walker->path.size(), 1u);
    EXPECT_FLOAT_EQ(walker->path[0].wait, 0.5f);
    EXPECT_EQ(root.transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(root.FindChild("Goal")->activeSelf());
    EXPECT_EQ(root.FindChild("Goal")->tag(), "Finish");
    auto* fast = root.FindChild("Helper")->GetComponent<FastWalker>();
    EXPECT_EQ(fast->boost, 7);
    EXPECT_FALSE(walker->awokeWithTarget);  // detached: no lifecycle yet
}

TEST_F(PrefabTest, InstantiatedTwiceGivesTwoIndependentCopies) {
    auto roots = Build(kPrefab);
    GameObject& first = Instantiate(*roots[0]);
    GameObject& second = Instantiate(*roots[0]);
    auto* w1 = first.GetComponent<Walker>();
    auto* w2 = second.GetComponent<Walker>();
    // Internal references point inside each copy, and Awake already saw them.
    EXPECT_EQ(w1->target.get(), first.FindChild("Goal"));
    EXPECT_EQ(w2->target.get(), second.FindChild("Goal"));
    EXPECT_NE(w1->target.get(), w2->target.get());
    // Goes through the second copy's FastWalker and back: its target is id 1, the root, so it must
    // be this copy's own root and not the template's.
    EXPECT_EQ(w2->buddy->target.get(), &second);
    EXPECT_TRUE(w1->awokeWithTarget);
    w1->speed = 99;
    EXPECT_FLOAT_EQ(w2->speed, 2.5f);
    EXPECT_EQ(first.name(), "Root(Clone)");
    EXPECT_TRUE(first.IsLive());
}

TEST_F(PrefabTest, CopyOfALiveObjectKeepsReferencesToOutsideObjects) {
    auto& outside = Make("Outside");
    auto& original = Make("Original");
    auto& w = original.AddComponent<Walker>();
    // Lies outside the copied tree, so there is no copy to redirect to and the reference must stay
    // as it is.
    w.target = &outside;
    w.speed = 4;
    GameObject& copy = Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Walker>()->target.get(), &outside);
    EXPECT_FLOAT_EQ(copy.GetComponent<Walker>()->speed, 4);
}

// A transform's values come back as they were, to the last bit (through Euler angles a rotation
// came back a hair off), and a copy below an inactive object is inactive in the hierarchy.
TEST_F(PrefabTest, CopyKeepsTransformsExactlyAndActiveStatesUnderTheirParents) {
    auto& original = Make("Original");
    auto& hidden = Make("Hidden", &original);
    auto& inner = Make("Inner", &hidden);
    hidden.SetActive(false);
    const Quaternion turn = Quaternion::Euler({17.3f, 41.9f, 203.7f});
    inner.transform().SetLocalRotation(turn);
    inner.transform().SetLocalPosition({0.1f, -2.7f, 3.3f});
    inner.transform().SetLocalScale({1.5f, 0.25f, 2});
    GameObject& copy = Instantiate(original);
    GameObject* copiedInner = copy.FindChild("Hidden/Inner");
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_EQ(copiedInner->transform().localRotation(), turn);
    EXPECT_EQ(copiedInner->transform().localPosition(), inner.transform().localPosition());
    EXPECT_EQ(copiedInner->transform().localScale(), inner.transform().localScale());
    // Placed in the scene, and detached as a template's copy is made.
    auto detached = CloneTree(original, engine.registry());
    for (GameObject* root : {&copy, detached.get()}) {
        EXPECT_TRUE(root->activeInHierarchy());
        EXPECT_FALSE(root->FindChild("Hidden")->activeInHierarchy());
        // Inner's own flag is still on and it is inactive through Hidden alone. A copy that
        // cleared the flag would stay off when Hidden is activated.
        EXPECT_TRUE(root->FindChild("Hidden/Inner")->activeSelf());
        EXPECT_FALSE(root->FindChild("Hidden/Inner")->activeInHierarchy());
    }
}

struct BadCase {
    const char* name;
    const char* text;
    std::vector<const char*> mentions;
};

class PrefabErrors : public PrefabTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(PrefabErrors, FailWithOneMessageNamingFileObjectAndField) {
    std::string error = ErrorOf(GetParam().text);
    EXPECT_NE(error, "no error");
    EXPECT_NE(error.find("Levels/Test.json"), std::string::npos) << error;
    for (const char* m : GetParam().mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
}

// WrongRefType points buddy at id 2, which exists but is an object rather than a Walker.
// ListElement has a valid at and a boolean wait, so the message must give the index [0] as well as
// the field.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefabErrors,
    ::testing::Values(
        BadCase{"NotJson", R"({"objects": [)", {"not valid JSON"}},
        BadCase{"UnknownType", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Nope"}]}]})",
                {"\"A\"", "unknown component type Nope"}},
        BadCase{"UnknownField",
                R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Walker", "fields": {"sped": 1}}]}]})",
                {"\"A\"", "Walker", "sped"}},
        BadCase{"WrongKind",
                R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Walker", "fields": {"speed": "fast"}}]}]})",
                {"\"A\"", "speed", "expected a number"}},
        BadCase{"MissingId",
                R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Walker", "fields": {"target": {"ref": 9}}}]}]})",
                {"\"A\"", "target", "missing id 9"}},
        BadCase{"WrongRefType",
                R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Walker", "fields": {"buddy": {"ref": 2}}}]}, {"id": 2, "name": "B"}]})",
                {"buddy", "not a Walker"}},
        BadCase{"DuplicateId", R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", {"used twice"}},
        BadCase{"MissingParent", R"({"objects": [{"id": 1, "name": "A", "parent": 4}]})", {"\"A\"", "parent"}},
        BadCase{"ListElement",
                R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Walker", "fields": {"path": [{"at": [1, 2], "wait": true}]}}]}]})",
                {"path", "[0]", "wait"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A million nested lists: refused at the nesting bound while parsing, before anything recursive
// (copying, printing, comparing a JSON value) could meet them.
TEST_F(PrefabTest, ADeeplyNestedFileIsRefusedAtTheBound) {
    // The brackets are balanced, so the text is valid JSON but for its depth, and the error has to
    // come from the bound of 32 and not from the syntax.
    std::string deep = R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Walker", "fields": {"stops": )" +
                       std::string(1000000, '[') + std::string(1000000, ']') + "}}]}]}";
    std::string error = ErrorOf(deep);
    EXPECT_NE(error.find("object \"A\" (id 1), component Walker, field stops: nested deeper than 32 levels"), std::string::npos)
        << error.substr(0, 300);
}

// Files past the byte bound are refused by their size, and only a bounded part is read.
TEST_F(PrefabTest, AFileLargerThanTheBoundIsRefusedByItsSize) {
    auto dir = std::filesystem::temp_directory_path() / ("crossroads-big-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Levels");
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it. The run of x alone is 5242880 bytes, past the bound of 4194304; the message gives
    // 4194305, one more than the bound, as reading goes no further.
    std::ofstream(dir / "Levels" / "Big.json") << R"({"comment": ")" << std::string(5 * 1024 * 1024, 'x') << R"(", "objects": []})";
    Resources resources(engine.registry(), {dir});
    std::string error;
    try {
        resources.Load("Levels/Big");
    } catch (const ContentError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("Levels/Big.json: the file has 4194305 bytes, more than the 4194304"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST_F(PrefabTest, ResourcesFindTemplatesByPathAndRefuseEscapes) {
    auto dir = std::filesystem::temp_directory_path() / ("crossroads-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Levels");
    std::ofstream(dir / "Levels" / "Level1.json") << kPrefab;
    Resources resources(engine.registry(), {dir});
    // Names are relative to the root directory and carry no extension: this one finds
    // Levels/Level1.json.
    GameObject* t = resources.Load("Levels/Level1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(resources.Load("Levels/Level1"), t);  // built once
    EXPECT_FALSE(t->IsLive());
    // A missing file gives null, whereas one that exists but is refused throws, as the size test
    // above shows.
    EXPECT_EQ(resources.Load("Levels/Level2"), nullptr);
    EXPECT_EQ(resources.Load("../outside"), nullptr);
    EXPECT_EQ(resources.PathOf(t), "Levels/Level1");
    std::filesystem::remove_all(dir);
}

}  // namespace

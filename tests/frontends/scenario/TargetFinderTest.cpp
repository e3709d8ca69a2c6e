// Targets that name a component made at run time by its key: parsing and finding.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Scenario.h"
#include "TargetFinder.h"
#include "platform/scene/Engine.h"

namespace {

// A cell as a list made at run time holds them: a key, a button and a few icons.
struct KeyedCell : engine::Component {
    // An empty string counts as having no key: such a cell is left out of the keys a problem
    // lists, yet a plain `KeyedCell` target still counts it.
    std::string key;
    engine::ObjRef<engine::GameObject> button;
    std::vector<engine::ObjRef<engine::GameObject>> icons;
    // The text between the brackets of a target is matched against this, so a key can be set after
    // the component is added.
    std::string ScenarioKey() const override { return key; }
    // The names given here are the ones a target may write after the dot. `key` is among them as a
    // field that exists but refers to no object, which the NotAReference case needs.
    static void Describe(engine::Fields<KeyedCell>& f) { f("key", &KeyedCell::key)("button", &KeyedCell::button)("icons", &KeyedCell::icons); }
};

// Built on the first call and then shared by parsing and finding, so both see the same types and
// fields.
const engine::ComponentRegistry& CellTypes() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::RegisterEngineTypes(r);
        r.Register<KeyedCell>("KeyedCell");
        return r;
    }();
    return registry;
}

// One word and the parts it must split into. An empty field stands for the component's own object,
// and the index is 0 when the word has none.
struct ParsedKey {
    const char* name;
    const char* word;
    const char* key;
    const char* field;
    int index;
};

class KeyedTargetParse : public ::testing::TestWithParam<ParsedKey> {};

TEST_P(KeyedTargetParse, TakesTheKeyTheFieldAndTheIndex) {
    std::string error;
    auto t = crossroads::ParseTarget(GetParam().word, CellTypes(), error);
    // Stops the test here on a refusal, since the lines below read through `t`.
    ASSERT_TRUE(t) << error;
    EXPECT_TRUE(t->keyed);
    EXPECT_EQ(t->type, "KeyedCell");
    EXPECT_EQ(t->key, GetParam().key);
    EXPECT_EQ(t->field, GetParam().field);
    EXPECT_EQ(t->index, GetParam().index);
}

// A key runs from the first `[` to the first `]`, whatever lies between: `KeyedCell[a.b[c].button`
// gives the key `a.b[c`, and its dot does not start a field.
INSTANTIATE_TEST_SUITE_P(
    Forms, KeyedTargetParse,
    ::testing::Values(ParsedKey{"TheComponentsObject", "KeyedCell[jungleTop]", "jungleTop", "", 0},
                      ParsedKey{"AField", "KeyedCell[jungleTop].button", "jungleTop", "button", 0},
                      ParsedKey{"AListElement", "KeyedCell[HAT].icons[3]", "HAT", "icons", 3},
                      ParsedKey{"AKeyWithDotsAndBrackets", "KeyedCell[a.b[c].button", "a.b[c", "button", 0},
                      ParsedKey{"ANumberAsKey", "KeyedCell[2].icons[0]", "2", "icons", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The reason is a piece of the expected message, looked up as a substring, so the wording around
// it may change.
struct BadKey {
    const char* name;
    const char* word;
    const char* reason;
};

class KeyedTargetRefused : public ::testing::TestWithParam<BadKey> {};

TEST_P(KeyedTargetRefused, NamesTheReason) {
    std::string error;
    EXPECT_FALSE(crossroads::ParseTarget(GetParam().word, CellTypes(), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// These fail while parsing, before any world is searched. An index of 10000 is refused here, while
// a smaller one past the list's end, such as 5, parses and fails in the search.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyedTargetRefused,
    ::testing::Values(BadKey{"EmptyKey", "KeyedCell[].button", "bad key"}, BadKey{"UnclosedKey", "KeyedCell[top", "bad key"},
                      BadKey{"NoType", "[top].button", "bad key"},
                      BadKey{"TextAfterTheKey", "KeyedCell[top]x", "after Type[KEY] comes nothing or .field, not x"},
                      BadKey{"SecondKey", "KeyedCell[top][2]", "not [2]"},
                      BadKey{"DotWithoutField", "KeyedCell[top].", "not ."},
                      BadKey{"IndexWithoutField", "KeyedCell[top].[1]", "a list index follows a field name"},
                      BadKey{"UnknownType", "Nope[top].button", "unknown component type Nope"},
                      BadKey{"UnknownField", "KeyedCell[top].nope", "KeyedCell has no field nope"},
                      BadKey{"NotAReference", "KeyedCell[top].key", "KeyedCell.key does not refer to an object"},
                      BadKey{"IndexOnANonList", "KeyedCell[top].button[0]", "is not a list"},
                      BadKey{"BadIndex", "KeyedCell[top].icons[10000]", "bad list index"}),
    [](const auto& info) { return std::string(info.param.name); });

// A running world of cells: two with keys of their own, two sharing one, one without a key and
// one with its object switched off.
struct CellWorld : ::testing::Test {
    engine::Engine engine;
    // Must stay below `engine`: members are initialised in the order they are declared, and this
    // one is made from it.
    engine::Scene& scene = engine.world().CreateScene("Test");
    // The load is completed before a test adds its cells, so they arrive in a running scene.
    CellWorld() { engine.world().CompleteLoad(scene); }

    KeyedCell& Cell(const std::string& key, bool active = true) {
        auto& go = engine.world().CreateGameObject("Cell " + key);
        auto& cell = go.AddComponent<KeyedCell>();
        cell.key = key;
        cell.button = &engine.world().CreateGameObject("Button of " + key, &go);
        // Two icons, so `icons[1]` is the last that refers to something and `icons[5]` lies past
        // the end.
        for (int i = 0; i < 2; ++i)
            cell.icons.emplace_back(&engine.world().CreateGameObject("Icon " + std::to_string(i) + " of " + key, &go));
        go.SetActive(active);
        return cell;
    }

    // A word that does not parse is reported with EXPECT, because ASSERT cannot be used in a
    // function that returns a value; the early return then keeps `*t` from being read.
    crossroads::TargetFinder::Found Find(const std::string& word) {
        std::string error;
        auto t = crossroads::ParseTarget(word, CellTypes(), error);
        EXPECT_TRUE(t) << error;
        if (!t) return {};
        return crossroads::TargetFinder(engine.world(), CellTypes()).Find(*t);
    }
};

// The keyless cell must not get in the way, and the switched-off one must still be found.
TEST_F(CellWorld, AKeyPicksOutItsOneComponentAndTheFieldItNames) {
    Cell("jungleTop");
    Cell("jungleHat");
    Cell("");
    Cell("hidden", false);
    struct Case {
        const char* word;
        const char* object;
    };
    for (const Case& c : {Case{"KeyedCell[jungleTop]", "Cell jungleTop"}, Case{"KeyedCell[jungleHat].button", "Button of jungleHat"},
                          Case{"KeyedCell[jungleTop].icons[1]", "Icon 1 of jungleTop"},
                          Case{"KeyedCell[hidden].button", "Button of hidden"}}) {
        auto found = Find(c.word);
        ASSERT_NE(found.object, nullptr) << c.word << ": " << found.problem;
        EXPECT_EQ(found.object->name(), c.object) << c.word;
    }
}

// The listed keys are sorted, a shared one appears once and the empty one is dropped: jungleTop,
// dup, dup and "" give `dup, jungleTop`. Without a key in the target all four cells match, so it
// is ambiguous.
TEST_F(CellWorld, AMissingOrSharedKeySaysSoAndListsTheKeysThere) {
    Cell("jungleTop");
    Cell("dup");
    Cell("dup");
    Cell("");
    struct Case {
        const char* word;
        const char* problem;
    };
    for (const Case& c : {Case{"KeyedCell[jungleHat].button", "no live KeyedCell[jungleHat]; keys there are: dup, jungleTop"},
                          Case{"KeyedCell[dup]", "2 live KeyedCell components have the key dup"},
                          Case{"KeyedCell[jungleTop].icons[5]", "KeyedCell[jungleTop].icons[5] refers to nothing"},
                          Case{"KeyedCell.button", "4 live KeyedCell components"}}) {
        auto found = Find(c.word);
        EXPECT_EQ(found.object, nullptr) << c.word;
        EXPECT_EQ(found.problem, c.problem) << c.word;
    }
}

TEST_F(CellWorld, ACellOnItsWayOutIsNoLongerFound) {
    // No frame runs between this and the search. If the destroyed cell still counted, two would
    // share the key and the search would give no object.
    engine::World::Destroy(&Cell("jungleTop"));
    Cell("jungleTop");
    auto found = Find("KeyedCell[jungleTop].button");
    ASSERT_NE(found.object, nullptr) << found.problem;
}

TEST_F(CellWorld, NoCellWithAKeySaysSo) {
    Cell("");
    EXPECT_EQ(Find("KeyedCell[top]").problem, "no live KeyedCell[top] (no live KeyedCell has a key)");
}

TEST_F(CellWorld, TheListOfKeysIsBounded) {
    // The padding gives k00 to k19, so sorting as text matches the order of the numbers; unpadded,
    // k10 would come before k2.
    for (int i = 0; i < 20; ++i) Cell((i < 10 ? "k0" : "k") + std::to_string(i));
    std::string problem = Find("KeyedCell[x]").problem;
    EXPECT_NE(problem.find("keys there are: k00, k01,"), std::string::npos) << problem;
    // Twelve keys are written out, k00 to k11, and the remaining 20 - 12 = 8 are just counted.
    EXPECT_NE(problem.find("k11, and 8 more"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("k12"), std::string::npos) << problem;
}

}  // namespace

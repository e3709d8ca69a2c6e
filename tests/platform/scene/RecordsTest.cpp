// Record files: found by path and by folder, references between them (circles included), and
// bad files refused by name with nothing of the failed load kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/TempDir.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Records.h"

namespace {

class Note : public engine::Record {
public:
    static constexpr const char* kRecordType = "Note";
    std::string text;
    std::vector<engine::RecordRef<Note>> next;
    static void Describe(engine::Fields<Note>& f) {
        f("text", &Note::text);
        f("next", &Note::next);
    }
};

struct RecordFiles {
    testsupport::TempDir dir;
    engine::Engine engine{{dir.path()}};
    void Write(const std::string& path, const std::string& json) {
        auto file = dir.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        testsupport::WriteFile(file, json);
    }
    engine::Records& records() { return engine.resources().records(); }
};

std::string NoteFile(const std::string& text, const std::vector<std::string>& next = {}) {
    std::string refs;
    for (auto& n : next) refs += (refs.empty() ? "" : ", ") + std::string("{\"asset\": \"") + n + "\"}";
    return R"({"record": "Note", "fields": {"text": ")" + text + R"(", "next": [)" + refs + "]}}";
}

// A circle of references loads, each record once, and each reference is the record itself.
TEST(Records, ReferencesInACircleResolveToTheSameRecords) {
    RecordFiles f;
    f.Write("Notes/a", NoteFile("a", {"Notes/b"}));
    f.Write("Notes/b", NoteFile("b", {"Notes/a", "Notes/b"}));
    const Note* a = f.records().Load<Note>("Notes/a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->next.size(), 1u);
    const Note* b = a->next[0].get();
    EXPECT_EQ(b->text, "b");
    EXPECT_EQ(b->next[0].get(), a);
    EXPECT_EQ(b->next[1].get(), b);
    EXPECT_EQ(f.records().Load<Note>("Notes/b"), b);
    EXPECT_EQ(b->path(), "Notes/b");
}

// A folder gives its records in path order; templates and other kinds of record beside them are
// passed over, and so are sub-folders.
TEST(Records, AFolderListsItsRecordsOfTheKindAsked) {
    RecordFiles f;
    f.Write("Notes/c", NoteFile("c"));
    f.Write("Notes/a", NoteFile("a"));
    f.Write("Notes/other", R"({"record": "Picture", "fields": {}})");
    f.Write("Notes/template", R"({"objects": [{"id": 1, "name": "T", "parent": null}]})");
    f.Write("Notes/deeper/d", NoteFile("d"));
    testsupport::WriteFile(f.dir.path() / "Notes/c.sprite.json", "{}");
    std::vector<std::string> texts;
    for (const Note* n : f.records().LoadAll<Note>("Notes")) texts.push_back(n->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(f.records().LoadAll<Note>("Nowhere").empty());
    EXPECT_TRUE(f.records().LoadAll<Note>("../escape").empty());
}

struct BadCase {
    const char* name;
    std::string file;
    const char* says;
};

class BadRecord : public ::testing::TestWithParam<BadCase> {};

// Each bad file is refused with its path and the reason; a record of the same load that pointed
// at it is dropped too, so no reference is left dangling.
TEST_P(BadRecord, IsRefusedByNameAndNothingOfTheLoadIsKept) {
    RecordFiles f;
    f.Write("Notes/good", NoteFile("good", {"Notes/bad"}));
    f.Write("Notes/bad", GetParam().file);
    try {
        f.records().Load<Note>("Notes/good");
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Notes/bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
    // Mended, the same records load afresh.
    f.Write("Notes/bad", NoteFile("fixed", {"Notes/good"}));
    const Note* good = f.records().Load<Note>("Notes/good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->next[0]->text, "fixed");
    EXPECT_EQ(good->next[0]->next[0].get(), good);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadRecord,
    ::testing::Values(BadCase{"NotJson", "{", "not valid JSON"},
                      BadCase{"NotAnObject", "[1]", "expected a JSON object"},
                      BadCase{"NestedTooDeep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
                      BadCase{"NoType", R"({"fields": {}})", "names no record type"},
                      BadCase{"OtherType", R"({"record": "Picture"})", "is a Picture record, not a Note"},
                      BadCase{"UnknownMember", R"({"record": "Note", "extra": 1})", "unknown member extra"},
                      BadCase{"UnknownField", R"({"record": "Note", "fields": {"colour": 1}})", "unknown field colour"},
                      BadCase{"WrongKind", R"({"record": "Note", "fields": {"text": 5}})", "text: expected a text"},
                      BadCase{"MissingReference", R"({"record": "Note", "fields": {"next": [{"asset": "Notes/none"}]}})",
                              "no record at Notes/none"},
                      BadCase{"BadReference", R"({"record": "Note", "fields": {"next": [{"ref": 3}]}})",
                              "expected {\"asset\": path} or null"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chain of references longer than the bound is refused rather than walked on the stack.
TEST(Records, AChainDeeperThanTheBoundIsRefused) {
    RecordFiles f;
    const int n = engine::Records::kMaxDepth + 1;
    for (int i = 0; i < n; ++i)
        f.Write("Chain/n" + std::to_string(i), i + 1 < n ? NoteFile("x", {"Chain/n" + std::to_string(i + 1)}) : NoteFile("end"));
    EXPECT_THROW(f.records().Load<Note>("Chain/n0"), engine::ContentError);
    // The last records of the chain alone are within the bound.
    EXPECT_NE(f.records().Load<Note>("Chain/n2"), nullptr);
}

// A record reference in a scene file is written back as the path it was read from.
TEST(Records, AReferenceWritesItsPath) {
    RecordFiles f;
    f.Write("Notes/a", NoteFile("a"));
    engine::RecordRef<Note> ref = f.records().Load<Note>("Notes/a");
    engine::SaveContext save(&f.engine.resources());
    EXPECT_EQ(engine::FieldCodec<engine::RecordRef<Note>>::Write(ref, save), (engine::json{{"asset", "Notes/a"}}));
    EXPECT_TRUE(engine::FieldCodec<engine::RecordRef<Note>>::Write(nullptr, save).is_null());
}

}  // namespace

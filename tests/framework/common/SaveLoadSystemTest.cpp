// The save/load facade over a real store: everything as text, records as JSON.
#include <gtest/gtest.h>

#include "../../support/TempDir.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/JsonUtilityHelper.h"
#include "framework/Common/SaveLoadSystem.h"
#include "platform/prefs/PrefsStore.h"

using namespace Framework::Common;

namespace {

// The initial values matter: they are what a loaded record holds for members its JSON does not
// have.
struct Record {
    int level = 0;
    float speed = 0;
    std::string name;
};
// Has to stand in the record's own namespace, where the JSON library finds the conversions by
// argument lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, level, speed, name)

class SaveLoadSystemTest : public ::testing::Test {
protected:
    // Declared before the store so that the directory is there when the store is built and is
    // removed only after the store is gone.
    testsupport::TempDir dir;
    engine::PrefsStore store{engine::PrefsStore::FileIn(dir.path())};
    // Takes no store, yet reads and writes the one above, which is how the tests can check the raw
    // entries behind the facade.
    SaveLoadSystem system;
    ISaveLoadSystem& facade = system;
};

TEST_F(SaveLoadSystemTest, NumbersAreStoredAsTheirText) {
    facade.SetInt("i", -42);
    facade.SetFloat("f", 3.14159265f);
    EXPECT_EQ(store.TypeOf("i"), engine::PrefType::String);
    EXPECT_EQ(store.GetString("i"), "-42");
    // Seven significant digits are kept, so the rest of the number is lost once it is saved.
    EXPECT_EQ(store.GetString("f"), "3.141593");
    EXPECT_EQ(facade.GetInt("i", 0), -42);
    EXPECT_FLOAT_EQ(facade.GetFloat("f", 0), 3.141593f);
}

TEST_F(SaveLoadSystemTest, MissingKeysGiveTheDefaults) {
    EXPECT_EQ(facade.GetInt("nothing", 7), 7);
    EXPECT_EQ(facade.GetFloat("nothing", 0.25f), 0.25f);
    EXPECT_EQ(facade.GetString("nothing", "d"), "d");
    EXPECT_FALSE(facade.IsSaved("nothing"));
}

TEST_F(SaveLoadSystemTest, UnparsableTextFailsWithAFormatError) {
    facade.SetString("word", "twelve");
    // The default stands in only for a value that is absent, not for text that fails to parse.
    EXPECT_THROW(facade.GetInt("word", 0), FormatException);
    EXPECT_THROW(facade.GetFloat("word", 0), FormatException);
    // An int written by the engine's own typed set is no text at all: it reads as the default.
    store.SetInt("typed", 5);
    EXPECT_EQ(facade.GetInt("typed", 9), 9);
}

TEST_F(SaveLoadSystemTest, RecordsRoundTripAsJson) {
    facade.SaveStruct("rec", Record{3, 1.5f, "Hero"});
    EXPECT_TRUE(facade.IsSaved("rec"));
    // Both sides are parsed before comparing, so member order and spacing in the stored text do
    // not matter.
    EXPECT_EQ(nlohmann::json::parse(store.GetString("rec")), nlohmann::json::parse(R"({"level":3,"speed":1.5,"name":"Hero"})"));
    auto loaded = facade.LoadStruct<Record>("rec");
    EXPECT_EQ(loaded.level, 3);
    EXPECT_EQ(loaded.speed, 1.5f);
    EXPECT_EQ(loaded.name, "Hero");
    facade.SaveClass("cls", Record{4, 0, "x"});
    EXPECT_EQ(facade.LoadClass<Record>("cls").level, 4);
}

TEST_F(SaveLoadSystemTest, LoadingAMissingRecordNamesTheKey) {
    // Caught by hand because the text to check sits in paramName, which EXPECT_THROW alone does
    // not look at. FAIL is reached only if the load returns normally.
    try {
        facade.LoadStruct<Record>("absent");
        FAIL() << "no failure";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "Saved structure via key absent was not found ");
    }
    EXPECT_THROW(facade.LoadClass<Record>("absent"), ArgumentNullException);
    facade.SetString("notJson", "{oops");
    // Broken JSON must surface as the framework's own FormatException, not as the JSON library's
    // parse error.
    EXPECT_THROW(facade.LoadStruct<Record>("notJson"), FormatException);
}

// The array is wrapped in an object whose single member is Items, and FromJson unwraps it again.
// The text is one line unless the second argument asks for the indented form.
TEST(JsonUtilityHelper, ArraysTravelAsTheItemsMember) {
    std::vector<Record> items = {{1, 0.5f, "a"}, {2, 0, "b"}};
    auto text = JsonUtilityHelper::ToJson(items);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    auto parsed = nlohmann::json::parse(text);
    ASSERT_TRUE(parsed.contains("Items"));
    EXPECT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed["Items"].size(), 2u);
    auto back = JsonUtilityHelper::FromJson<Record>(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "b");
    EXPECT_NE(JsonUtilityHelper::ToJson(items, true).find('\n'), std::string::npos);
}

TEST(JsonUtilityHelper, EmptyItemsGiveAnEmptyArrayAndGarbageFails) {
    EXPECT_TRUE(JsonUtilityHelper::FromJson<Record>(R"({"Items": []})").empty());
    // An empty array still writes its Items member, so the text has the same shape as a filled
    // one.
    EXPECT_EQ(JsonUtilityHelper::ToJson(std::vector<Record>{}), R"({"Items":[]})");
    EXPECT_THROW(JsonUtilityHelper::FromJson<Record>("[1,2"), FormatException);
}

}  // namespace

// The flat document a content file is parsed into holds the same values, members in name order,
// as the JSON library's document of the same text, and refuses a member given twice however many
// members its object has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/ContentJson.h"

namespace {

using engine::ContentDocument;

std::string ManyMembers(int count, int twice) {
    std::string text = "{";
    // Written in falling order, so that name order is not file order.
    for (int i = count; i > 0; --i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    if (twice > 0) text += "\"k" + std::to_string(twice) + "\": 0, ";
    return text + "\"a\": [{\"z\": 1, \"b\": {\"y\": null, \"c\": true}}]}";
}

struct SameCase {
    const char* name;
    std::string text;
};

class ContentDocumentSame : public ::testing::TestWithParam<SameCase> {};

TEST_P(ContentDocumentSame, AsTheLibraryParsesIt) {
    engine::ContentProblem problem;
    auto doc = engine::ParseContentDocument(GetParam().text, problem);
    ASSERT_TRUE(doc) << problem.message;
    auto expected = nlohmann::json::parse(GetParam().text);
    EXPECT_EQ(doc->Root().ToJson(), expected);
    // Members in name order, as the library keeps them, whatever the file's order.
    if (expected.is_object()) {
        std::vector<std::string> keys, expectedKeys;
        for (std::size_t i = 0; i < doc->Root().size(); ++i) keys.emplace_back(doc->Root().KeyAt(i));
        for (auto& item : expected.items()) expectedKeys.push_back(item.key());
        EXPECT_EQ(keys, expectedKeys);
    }
    // And a document of the library read back into a flat one.
    EXPECT_EQ(ContentDocument::FromJson(expected).Root().ToJson(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentDocumentSame,
    ::testing::Values(SameCase{"NestedOutOfNameOrder", R"({"objects": [{"name": "B", "id": 2, "transform": {"scale": [1, 2], "position": [0, 0]}}], "comment": "x"})"},
                      SameCase{"NumbersOfEveryKind", R"([-5, 0, 18446744073709551615, 9223372036854775807, 1.5, -2e300, 1.0])"},
                      SameCase{"TextsWithEscapes", R"({"\u00e9t\u00e9": "a\nb\"c\\d\ud83d\ude00", "": ""})"},
                      SameCase{"EmptyListsAndObjects", R"({"a": [], "b": {}, "c": [[], {}, [[]]]})"},
                      SameCase{"ManyMembers", ManyMembers(40, 0)}, SameCase{"OneScalar", "7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentDocument, FindsMembersByName) {
    engine::ContentProblem problem;
    auto doc = engine::ParseContentDocument(ManyMembers(40, 0), problem);
    ASSERT_TRUE(doc);
    auto root = doc->Root();
    EXPECT_EQ(root.Find("k17").integer(), 17);
    EXPECT_EQ(root.Find("a").At(0).Find("b").Find("c").boolean(), true);
    EXPECT_FALSE(root.Find("k41"));
    EXPECT_FALSE(root.Find("k17").Find("k17"));
    EXPECT_TRUE(root.Find("missing").is_null());
}

struct TwiceCase {
    const char* name;
    int members;
    int twice;
};

class ContentDocumentTwice : public ::testing::TestWithParam<TwiceCase> {};

TEST_P(ContentDocumentTwice, RefusesAMemberGivenTwice) {
    engine::ContentProblem problem;
    EXPECT_FALSE(engine::ParseContentDocument(ManyMembers(GetParam().members, GetParam().twice), problem));
    EXPECT_EQ(problem.message, "the member \"k" + std::to_string(GetParam().twice) + "\" is given twice");
}

// Few members are compared one by one, many through a set of their names.
INSTANTIATE_TEST_SUITE_P(Cases, ContentDocumentTwice,
                         ::testing::Values(TwiceCase{"AmongFew", 5, 3}, TwiceCase{"AmongMany", 40, 3},
                                           TwiceCase{"LastOfMany", 40, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

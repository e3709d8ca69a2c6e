// The costume file against files written by the .NET runtime, both ways: reading gives the
// runtime's list, writing with the same list internals gives the runtime's bytes.
#include <gtest/gtest.h>

#include "CostumeVectors.h"
#include "meta/costumes/CostumeFileError.h"
#include "meta/costumes/CostumeFileReader.h"
#include "meta/costumes/CostumeFileWriter.h"

namespace {

using costumetest::Vector;

class CostumeVector : public ::testing::TestWithParam<Vector> {};

TEST_P(CostumeVector, ReadGivesTheRuntimesListWithItsCapacityAndVersion) {
    const auto& v = GetParam();
    auto list = CostumeFileReader::Parse(v.dat);
    EXPECT_EQ(list.records, v.expected);
    EXPECT_EQ(list.capacity, v.capacity);
    EXPECT_EQ(list.version, v.version);
}

TEST_P(CostumeVector, WriteWithTheListsInternalsGivesTheRuntimesBytes) {
    const auto& v = GetParam();
    CostumeList list{v.expected, v.capacity, v.version, v.shared};
    EXPECT_EQ(CostumeFileWriter::Serialize(list), v.dat);
}

// What a later build reads it writes back unchanged, down to sharing and the null tail.
TEST_P(CostumeVector, AListReadFromAFileIsWrittenBackToTheSameBytes) {
    const auto& v = GetParam();
    EXPECT_EQ(CostumeFileWriter::Serialize(CostumeFileReader::Parse(v.dat)), v.dat);
}

// Without internals the list is written as if grown by adding each record once.
TEST_P(CostumeVector, AListAloneIsWrittenWithTheGrowthCapacityAndReadsBack) {
    const auto& v = GetParam();
    auto written = CostumeFileReader::Parse(CostumeFileWriter::Serialize(CostumeList{v.expected}));
    EXPECT_EQ(written.records, v.expected);
    EXPECT_EQ(written.capacity, CostumeList::GrowthCapacity(v.expected.size()));
    EXPECT_EQ(written.version, static_cast<std::int32_t>(v.expected.size()));
    EXPECT_FALSE(written.shareEqualIds);
}

INSTANTIATE_TEST_SUITE_P(Net, CostumeVector, ::testing::ValuesIn(costumetest::Vectors()),
                         [](const auto& info) { return info.param.name; });

class InvalidCostumeVector : public ::testing::TestWithParam<std::string> {};

TEST_P(InvalidCostumeVector, IsRefusedWithOneLine) {
    auto bytes = costumetest::Bytes(costumetest::VectorsDir() + "/" + GetParam());
    try {
        CostumeFileReader::Parse(bytes);
        ADD_FAILURE() << GetParam() << " was read";
    } catch (const CostumeFileError& e) {
        std::string text = e.what();
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Net, InvalidCostumeVector, ::testing::ValuesIn(costumetest::InvalidFiles()),
                         [](const auto& info) {
                             auto name = info.param.substr(info.param.rfind('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

TEST(CostumeList, GrowthCapacityIsThatOfAListFilledByAdding) {
    const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}, {4096, 4096}};
    for (auto [count, capacity] : cases) EXPECT_EQ(CostumeList::GrowthCapacity(count), capacity) << count;
}

// A list read from a file and grown by one record is the list the .NET runtime would have had.
TEST(CostumeList, AddGrowsTheInternalsAsTheNetListDid) {
    struct Case {
        CostumeList list;
        std::optional<std::int32_t> capacity, version;
    };
    const Case cases[] = {
        {CostumeList{{}, 0, 0}, 4, 1},
        {CostumeList{{CostumeRecord{1, "a"}}, 4, 1}, 4, 2},
        {CostumeList{std::vector<std::optional<CostumeRecord>>(10), 10, 10}, 20, 11},  // after TrimExcess
        {CostumeList{std::vector<std::optional<CostumeRecord>>(4), 4, 2147483647}, 8, -2147483648},
        {CostumeList{std::vector<std::optional<CostumeRecord>>(4)}, std::nullopt, std::nullopt},
    };
    for (auto c : cases) {
        auto count = c.list.records.size();
        c.list.Add(CostumeRecord{9, "carpet1"});
        EXPECT_EQ(c.list.records.size(), count + 1);
        EXPECT_EQ(c.list.records.back(), (CostumeRecord{9, "carpet1"}));
        EXPECT_EQ(c.list.capacity, c.capacity) << count;
        EXPECT_EQ(c.list.version, c.version) << count;
    }
}

}  // namespace

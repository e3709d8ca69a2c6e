// The table of a file's ids: an id is held once and keeps its first value, every id stays found
// as the table grows, and ids a file might pick to collide (multiples of the table's size) are
// all told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/FileIdTable.h"

namespace {

struct IdsCase {
    const char* name;
    std::vector<int> ids;
};

std::vector<int> Ids(int count, int step, int first) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(first + i * step);
    return ids;
}

class FileIdTableIds : public ::testing::TestWithParam<IdsCase> {};

TEST_P(FileIdTableIds, HoldsEachOnceAndFindsThemAll) {
    engine::FileIdTable<int> table;
    const auto& ids = GetParam().ids;
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_TRUE(table.Insert(ids[i], static_cast<int>(i)).second) << ids[i];
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto [held, fresh] = table.Insert(ids[i], -1);
        EXPECT_FALSE(fresh);
        EXPECT_EQ(*held, static_cast<int>(i));
        ASSERT_NE(table.Find(ids[i]), nullptr);
        EXPECT_EQ(*table.Find(ids[i]), static_cast<int>(i));
    }
    EXPECT_EQ(table.size(), ids.size());
    EXPECT_EQ(table.Find(7777777), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileIdTableIds,
                         ::testing::Values(IdsCase{"InSequence", Ids(5000, 1, 1)}, IdsCase{"MultiplesOfItsSize", Ids(3000, 65536, -90000000)},
                                           IdsCase{"Extremes", {0, -1, 2147483647, -2147483647 - 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileIdTable, SetGivesAHeldIdANewValue) {
    engine::FileIdTable<int> table;
    table.Reserve(4);
    table.Set(3, 30);
    table.Set(3, 31);
    EXPECT_EQ(*table.Find(3), 31);
    EXPECT_EQ(table.size(), 1u);
}

}  // namespace

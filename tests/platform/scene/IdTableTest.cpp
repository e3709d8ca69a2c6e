// The table of a file's ids: an id is held once and keeps its first value, every id stays found
// as the table grows and when ids stop counting up, and ids a file might pick to collide
// (multiples of the table's size) are all told apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/IdTable.h"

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

std::vector<int> Then(std::vector<int> ids, const std::vector<int>& more) {
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

class IdTableIds : public ::testing::TestWithParam<IdsCase> {};

TEST_P(IdTableIds, HoldsEachOnceAndFindsThemAll) {
    engine::IdTable<int> table;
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

INSTANTIATE_TEST_SUITE_P(Cases, IdTableIds,
                         ::testing::Values(IdsCase{"InSequence", Ids(5000, 1, 1)},
                                           IdsCase{"InSequenceThenFarBeyond", Then(Ids(3000, 2, 1), {2147483647, 6001, 6003, 2})},
                                           IdsCase{"InSequenceThenBeforeTheFirst", Then(Ids(3000, 1, 100), {99, 3100, -5})},
                                           IdsCase{"CountingDown", Ids(3000, -1, 5000)}, IdsCase{"MultiplesOfItsSize", Ids(3000, 65536, -90000000)},
                                           IdsCase{"Extremes", {0, -1, 2147483647, -2147483647 - 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IdTable, SetGivesAHeldIdANewValue) {
    engine::IdTable<int> table;
    table.Reserve(4);
    table.Set(3, 30);
    table.Set(3, 31);
    EXPECT_EQ(*table.Find(3), 31);
    EXPECT_EQ(table.size(), 1u);
}

}  // namespace

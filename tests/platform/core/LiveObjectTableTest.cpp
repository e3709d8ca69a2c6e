#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/LiveObjectTable.h"

namespace engine {
namespace {

Object* Fake(int id) { return reinterpret_cast<Object*>(static_cast<std::uintptr_t>(id) * 16); }

struct TableCase {
    std::string name;
    std::vector<int> ids;  // the pool drawn from; ids a multiple of the table's size apart share a home slot
};

class LiveObjectTableTest : public ::testing::TestWithParam<TableCase> {};

// Random inserts and erases against an ordered map: a lost entry, a stale one, or a probe that
// stops at a hole left by an erase shows up as a disagreement.
TEST_P(LiveObjectTableTest, AgreesWithAMapThroughInsertsAndErases) {
    const auto& pool = GetParam().ids;
    LiveObjectTable table;
    std::map<int, Object*> model;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        int id = pool[random() % pool.size()];
        if (random() % 3 != 0) {
            bool fresh = model.emplace(id, Fake(id)).second;
            ASSERT_EQ(table.Insert(id, Fake(id)), fresh) << "insert " << id << " at step " << step;
        } else {
            model.erase(id);
            table.Erase(id);
        }
        ASSERT_EQ(table.size(), model.size()) << "step " << step;
        if (step % 97 == 0)
            for (int probe : pool) {
                auto it = model.find(probe);
                ASSERT_EQ(table.Find(probe), it == model.end() ? nullptr : it->second) << "id " << probe << " at step " << step;
            }
    }
}

std::vector<int> Range(int from, int to, int stride = 1) {
    std::vector<int> ids;
    for (int id = from; id <= to; id += stride) ids.push_back(id);
    return ids;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(Pools, LiveObjectTableTest,
                         ::testing::Values(TableCase{"Sequential", Range(1, 400)},
                                           // Every id in one home slot: long runs, shifted back on erase.
                                           TableCase{"OneHome", Range(1024, 1024 * 200, 1024)},
                                           // Runs that cross the end of the array and go on at its start.
                                           TableCase{"AcrossTheEnd", Join(Range(1000, 1023), Range(2024, 2047))},
                                           // Enough to make the table grow while entries collide.
                                           TableCase{"Growing", Join(Range(1, 3000), Range(4096, 4096 * 40, 4096))},
                                           TableCase{"LargeIds", Range(0x7fffff00, 0x7ffffffe)}),
                         [](const auto& info) { return info.param.name; });

TEST(LiveObjectTable, FindsNothingInAnEmptyTableOrForAnIdNeverGiven) {
    LiveObjectTable table;
    EXPECT_EQ(table.Find(5), nullptr);
    table.Erase(5);
    EXPECT_TRUE(table.Insert(5, Fake(5)));
    EXPECT_FALSE(table.Insert(5, Fake(6)));
    EXPECT_EQ(table.Find(5), Fake(5));
    EXPECT_EQ(table.Find(5 + 1024), nullptr);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(-5), nullptr);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/LiveObjectTable.h"

namespace engine {
namespace {

Object* Fake(int n) { return reinterpret_cast<Object*>(static_cast<std::uintptr_t>(n) * 16 + 16); }

struct TableCase {
    std::string name;
    int last;    // the id handed out before the first
    int kept;    // objects registered first and never erased, a run the later ids must pass
};

class LiveObjectTableTest : public ::testing::TestWithParam<TableCase> {};

// Random registers and erases against an ordered map: an id handed out twice, a lost entry or a
// stale one shows up as a disagreement, through growth and past the largest id.
TEST_P(LiveObjectTableTest, AgreesWithAMapThroughRegistersAndErases) {
    LiveObjectTable table(GetParam().last);
    std::map<int, Object*> model;
    std::vector<int> erasable;
    std::mt19937 random(7);
    int made = 0;
    for (int i = 0; i < GetParam().kept; ++i) {
        int id = table.Register(Fake(++made));
        ASSERT_TRUE(model.emplace(id, Fake(made)).second) << "id " << id << " handed out twice";
    }
    for (int step = 0; step < 30000; ++step) {
        if (erasable.empty() || random() % 5 < 3) {
            int id = table.Register(Fake(++made));
            ASSERT_GT(id, 0);
            ASSERT_TRUE(model.emplace(id, Fake(made)).second) << "id " << id << " handed out twice, step " << step;
            erasable.push_back(id);
        } else {
            std::size_t at = random() % erasable.size();
            int id = erasable[at];
            erasable[at] = erasable.back();
            erasable.pop_back();
            model.erase(id);
            table.Erase(id);
            ASSERT_EQ(table.Find(id), nullptr);
        }
        ASSERT_EQ(table.size(), model.size()) << "step " << step;
        if (step % 997 != 0) continue;
        for (auto [id, object] : model) ASSERT_EQ(table.Find(id), object) << "id " << id << " at step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveObjectTableTest,
                         ::testing::Values(TableCase{"FromTheStart", 0, 0},
                                           TableCase{"PastTheLargestId", 0x7fffffff - 5000, 0},
                                           TableCase{"AroundAKeptRun", 0, 3000},
                                           TableCase{"AroundAKeptRunPastTheLargestId", 0x7fffffff - 1500, 3000}),
                         [](const auto& info) { return info.param.name; });

TEST(LiveObjectTable, FindsNothingInAnEmptyTableOrForAnIdNotHeld) {
    LiveObjectTable table;
    EXPECT_EQ(table.Find(5), nullptr);
    table.Erase(5);
    int id = table.Register(Fake(1));
    EXPECT_EQ(table.Find(id), Fake(1));
    EXPECT_EQ(table.Find(id + 1024), nullptr);
    table.Erase(id + 1024);
    EXPECT_EQ(table.Find(id), Fake(1));
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(-5), nullptr);
}

}  // namespace
}  // namespace engine

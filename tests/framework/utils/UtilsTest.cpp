/*
 * Checks the seeded random source, the list helpers and the text helpers. The random source is
 * static state shared by the tests, so each test that depends on draws seeds it first. That keeps
 * its outcome the same in any test order, and lets the statistical checks repeat exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/Utils/ListExtensions.h"
#include "framework/Utils/TextExtensions.h"

using namespace Framework::Utils;

namespace {

TEST(Random, TheSameSeedRepeatsTheSameDraws) {
    Random::Seed(1);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::Seed(1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
    EXPECT_EQ(Random::CurrentSeed(), 1u);
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random::Seed(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawMin |= v == -3;
        sawMax |= v == 3;
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    // Only seven values are possible, -3 to 3, so 5000 draws should meet both ends.
    EXPECT_TRUE(sawMin && sawMax);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(ListExtensions, WeightedIndexFollowsTheWeightsAndSkipsZeroes) {
    Random::Seed(3);
    std::vector<int> counts(3);
    for (int i = 0; i < 10000; ++i) ++counts[static_cast<std::size_t>(WeightedIndex({1.0f, 0.0f, 3.0f}))];
    EXPECT_EQ(counts[1], 0);
    // The share is 3 / (1 + 0 + 3) = 0.75, so 7200 to 7800 hits pass.
    EXPECT_NEAR(counts[2] / 10000.0, 0.75, 0.03);
    EXPECT_EQ(WeightedIndex({0.0f, -1.0f}), -1);
    EXPECT_EQ(WeightedIndex({}), -1);
}

TEST(ListExtensions, ShuffleKeepsEveryElement) {
    Random::Seed(5);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    auto shuffled = list;
    Shuffle(shuffled);
    // A shuffle may return the original order, so this relies on the fixed seed.
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
    EXPECT_EQ(RandomElement(std::vector<int>{}), nullptr);
}

TEST(TextExtensions, SplitJoinTrim) {
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // Empty text is one empty field, not none.
    EXPECT_EQ(Split("", ','), std::vector<std::string>{""});
    EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(Trim("  x y \n"), "x y");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_TRUE(StartsWith("Level12", "Level"));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/CopyMap.h"

namespace engine {
namespace {

Object* At(std::uintptr_t address) { return reinterpret_cast<Object*>(address); }

struct CopyMapCase {
    std::string name;
    std::size_t reserve;  // 0: grown from empty
    std::uintptr_t base;
    std::uintptr_t stride;  // addresses of objects allocated together
    int count;
};

class CopyMapTest : public ::testing::TestWithParam<CopyMapCase> {};

// Every original maps to its own copy and nothing else, whether the map was sized first or grew;
// a mapped-again original takes its new copy.
TEST_P(CopyMapTest, KeepsEveryOriginalsCopyAndNothingElse) {
    const auto& c = GetParam();
    CopyMap map;
    if (c.reserve) map.Reserve(c.reserve);
    std::unordered_map<const Object*, Object*> model;
    std::mt19937 random(3);
    for (int i = 0; i < c.count; ++i) {
        Object* original = At(c.base + static_cast<std::uintptr_t>(i) * c.stride);
        Object* copy = At(0x7f0000000000 + random() % 1000000 * 16);
        map.Set(original, copy);
        model[original] = copy;
        if (i % 5 == 0) {
            map.Set(original, At(reinterpret_cast<std::uintptr_t>(copy) + 8));
            model[original] = At(reinterpret_cast<std::uintptr_t>(copy) + 8);
        }
    }
    ASSERT_EQ(map.size(), model.size());
    for (auto& [original, copy] : model) ASSERT_EQ(map.Get(original), copy);
    // Addresses beside and between the mapped ones were never mapped.
    for (int i = 0; i < c.count; ++i)
        ASSERT_EQ(map.Get(At(c.base + static_cast<std::uintptr_t>(i) * c.stride + c.stride / 2 + 1)), nullptr);
    EXPECT_EQ(map.Get(nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CopyMapTest,
                         ::testing::Values(CopyMapCase{"Grown", 0, 0x55550000, 48, 5000},
                                           CopyMapCase{"Reserved", 5000, 0x55550000, 48, 5000},
                                           CopyMapCase{"ReservedTooSmall", 10, 0x55550000, 48, 3000},
                                           // Strides of a power of two share every low bit.
                                           CopyMapCase{"PageApart", 0, 0x40000000, 4096, 3000},
                                           CopyMapCase{"OneSlotApart", 0, 0x1000, 16, 3000}),
                         [](const auto& info) { return info.param.name; });

TEST(CopyMap, AnEmptyMapHasNoCopiesAndANullOriginalIsNotKept) {
    CopyMap map;
    EXPECT_EQ(map.Get(At(0x1000)), nullptr);
    map.Set(nullptr, At(0x2000));
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.Get(nullptr), nullptr);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"

#if defined(__SANITIZE_ADDRESS__)
#define POOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_ASAN 1
#endif
#endif
#ifdef POOL_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

struct PoolProbe : Component {
    int payload[9] = {};
};

// What is freed goes back to the pool and is handed out again: levels made and freed one after
// another keep to the same memory rather than each taking more. Every block keeps the alignment
// its size can need (16 where the size is a multiple of 16, 8 otherwise).
TEST(ObjectPoolTest, LevelsMadeAndFreedInTurnReuseTheirMemory) {
#ifndef CROSSROADS_POOL_RESOURCE
    GTEST_SKIP() << "this standard library has no memory resources: blocks come from the general heap";
#endif
    constexpr std::size_t kBlocks = 500, kRounds = 10;
    for (std::size_t size : {std::size_t{8}, std::size_t{24}, std::size_t{40}, std::size_t{80},
                             std::size_t{120}, std::size_t{176}, std::size_t{1024}}) {
        SCOPED_TRACE("size " + std::to_string(size));
        ObjectPool pool;
        std::set<void*> seen;
        for (std::size_t round = 0; round < kRounds; ++round) {
            std::vector<void*> level;
            for (std::size_t i = 0; i < kBlocks; ++i) level.push_back(pool.Allocate(size));
            EXPECT_EQ(pool.blocksOut(), kBlocks);
            for (void* block : level) {
                auto address = reinterpret_cast<std::uintptr_t>(block);
                EXPECT_TRUE(address % 8 == 0 && (size % 16 != 0 || address % 16 == 0)) << block;
                seen.insert(block);
                pool.Deallocate(block, size);
            }
            EXPECT_EQ(pool.blocksOut(), 0u);
        }
        EXPECT_LE(seen.size(), 2 * kBlocks);
    }
}

struct EngineCase {
    std::string name;
    // Makes objects in the fixture, returning the one to destroy; `refs` may keep handles.
    std::function<Object*(enginetest::EngineFixture&, std::vector<ObjRef<Object>>&)> make;
    std::size_t blocksWhileAlive;  // object, transform, components and their liveness cells
    std::size_t blocksAfterDestroy;
    std::size_t blocksAfterHandles;  // once the handles are dropped as well
};

class ObjectPoolEngineTest : public ::testing::TestWithParam<EngineCase> {};

// The engine's objects are made from the shared pool and all go back to it when destroyed,
// except a liveness cell a handle still holds, which goes back with the handle.
TEST_P(ObjectPoolEngineTest, ObjectsComeFromTheSharedPoolAndGoBack) {
    enginetest::EngineFixture f;
    auto& pool = ObjectPool::Shared();
    std::vector<ObjRef<Object>> refs;
    std::size_t before = pool.blocksOut();
    Object* made = GetParam().make(f, refs);
    EXPECT_EQ(pool.blocksOut() - before, GetParam().blocksWhileAlive);
    f.engine.world().DestroyImmediate(made);
    f.Frames(1);  // the queue of components waiting for their first update lets go of theirs
    EXPECT_EQ(pool.blocksOut() - before, GetParam().blocksAfterDestroy);
#ifdef POOL_TEST_ASAN
    EXPECT_TRUE(__asan_address_is_poisoned(made)) << "a destroyed object's block must stay poisoned";
#endif
    refs.clear();
    EXPECT_EQ(pool.blocksOut() - before, GetParam().blocksAfterHandles);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectPoolEngineTest,
    ::testing::Values(
        EngineCase{"GameObject", [](auto& f, auto&) -> Object* { return &f.Make("A"); }, 4, 0, 0},
        EngineCase{"WithComponent",
                   [](auto& f, auto&) -> Object* {
                       auto& a = f.Make("A");
                       a.template AddComponent<PoolProbe>();
                       return &a;
                   },
                   6, 0, 0},
        EngineCase{"WithChild", [](auto& f, auto&) -> Object* { return &f.Make("B", &f.Make("A")); }, 8, 4, 4},
        EngineCase{"HandleKeepsTheCell",
                   [](auto& f, auto& refs) -> Object* {
                       auto& a = f.Make("A");
                       refs.emplace_back(&a.template AddComponent<PoolProbe>());
                       return &a;
                   },
                   6, 1, 0}),
    [](const auto& info) { return info.param.name; });

#ifdef POOL_TEST_ASAN
// A use after free of a pooled block is still a use after free to the sanitizer, and a block
// freed twice stops the program rather than being handed out twice.
TEST(ObjectPoolDeathTest, SanitizerStillCatchesMisuse) {
    ObjectPool pool;
    void* block = pool.Allocate(64);
    EXPECT_FALSE(__asan_address_is_poisoned(block));
    pool.Deallocate(block, 64);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + 63));
    EXPECT_DEATH(pool.Deallocate(block, 64), "freed twice");
    EXPECT_EQ(pool.Allocate(64), block);
    EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(block) + 63));
}
#endif

}  // namespace
}  // namespace engine

#include "platform/core/ObjectPool.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define CROSSROADS_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CROSSROADS_POOL_POISON 1
#endif
#endif

#ifdef CROSSROADS_POOL_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

// Blocks larger than this (rare, big components) go to the general heap through the pool.
constexpr std::size_t kLargestPooledBlock = 1024;

std::pmr::pool_options PoolOptions() {
    std::pmr::pool_options options;
    options.largest_required_pool_block = kLargestPooledBlock;
    return options;
}

}  // namespace

ObjectPool::ObjectPool() : resource_(PoolOptions(), std::pmr::new_delete_resource()) {}

void* ObjectPool::Allocate(std::size_t size) {
    void* block = resource_.allocate(size, alignof(std::max_align_t));
#ifdef CROSSROADS_POOL_POISON
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
    ++blocksOut_;
    return block;
}

void ObjectPool::Deallocate(void* block, std::size_t size) {
    if (!block) return;
#ifdef CROSSROADS_POOL_POISON
    // The pool keeps its books outside the blocks, so a freed block stays poisoned until it is
    // handed out again, and one already poisoned was freed before.
    if (__asan_address_is_poisoned(block)) {
        std::fprintf(stderr, "ObjectPool: block %p of %zu bytes freed twice\n", block, size);
        std::abort();
    }
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
    --blocksOut_;
    resource_.deallocate(block, size, alignof(std::max_align_t));
}

ObjectPool& ObjectPool::Shared() {
    static ObjectPool* pool = new ObjectPool;
    return *pool;
}

}  // namespace engine

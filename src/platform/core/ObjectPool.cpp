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

#ifdef CROSSROADS_POOL_RESOURCE
// Blocks larger than this (rare, big components) go to the general heap through the pool.
constexpr std::size_t kLargestPooledBlock = 1024;

std::pmr::pool_options PoolOptions() {
    std::pmr::pool_options options;
    options.largest_required_pool_block = kLargestPooledBlock;
    return options;
}

// A type's size is a multiple of its alignment, so the largest power of two dividing the size
// (up to what `new` promises) is all a block of it needs. The pool keeps blocks of 24 bytes only
// 8 apart: asking it for more than the size allows is a promise it cannot keep.
std::size_t AlignmentFor(std::size_t size) {
    std::size_t lowestBit = size & (~size + 1);
    return lowestBit == 0 || lowestBit > alignof(std::max_align_t) ? alignof(std::max_align_t) : lowestBit;
}
#endif

}  // namespace

#ifdef CROSSROADS_POOL_RESOURCE
ObjectPool::ObjectPool() : resource_(PoolOptions(), std::pmr::new_delete_resource()) {}
#else
ObjectPool::ObjectPool() = default;
#endif

void* ObjectPool::Allocate(std::size_t size) {
#ifdef CROSSROADS_POOL_RESOURCE
    void* block = resource_.allocate(size, AlignmentFor(size));
#else
    void* block = ::operator new(size);
#endif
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
#ifdef CROSSROADS_POOL_RESOURCE
    resource_.deallocate(block, size, AlignmentFor(size));
#else
    ::operator delete(block, size);
#endif
}

ObjectPool& ObjectPool::Shared() {
    static ObjectPool* pool = new ObjectPool;
    return *pool;
}

}  // namespace engine

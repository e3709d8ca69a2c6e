// Memory for the scene's most numerous small objects (game objects, their transforms and
// components, the liveness cells). A level of thousands of objects is made and freed at once;
// from the general heap its blocks land wherever the last level's frees left holes, so walking
// or freeing them misses the cache. Here blocks of one size come from a few chunks, handed out
// in address order, and a freed block is the next one handed out.
//
// The world is made, changed and freed on one thread; the pool is not guarded. Builds with
// AddressSanitizer poison a freed block, so a use after free is still reported, and stop on a
// block freed twice. A standard library without memory resources (the web build's) takes the
// blocks from the general heap.
#pragma once

#include <cstddef>
#if __has_include(<memory_resource>)
#include <memory_resource>
#define CROSSROADS_POOL_RESOURCE 1
#endif

namespace engine {

class ObjectPool {
public:
    ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void* Allocate(std::size_t size);
    // `size` is the one the block was asked for with.
    void Deallocate(void* block, std::size_t size);

    // Blocks handed out and not yet taken back.
    std::size_t blocksOut() const { return blocksOut_; }

    // The pool of the scene's objects. Never destroyed: objects still alive while statics are
    // torn down at exit free into it.
    static ObjectPool& Shared();

private:
#ifdef CROSSROADS_POOL_RESOURCE
    std::pmr::unsynchronized_pool_resource resource_;
#endif
    std::size_t blocksOut_ = 0;
};

// A stateless allocator over the shared pool, for what the standard library allocates on the
// objects' behalf (a liveness cell's shared block).
template <class T>
struct ObjectPoolAllocator {
    using value_type = T;
    ObjectPoolAllocator() = default;
    template <class U>
    ObjectPoolAllocator(const ObjectPoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Shared().Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { ObjectPool::Shared().Deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ObjectPoolAllocator<U>&) const { return true; }
};

}  // namespace engine

// Which object of a copied tree became which. One flat array probed from a slot picked by the
// original's address: a copy of thousands of objects maps each of their parts without a heap
// node apiece, so building the map and following references stay in a few runs of memory.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Object;

class CopyMap {
public:
    // Room for `count` originals without growing.
    void Reserve(std::size_t count);
    // A second call for the same original replaces its copy; a null original is not kept.
    void Set(const Object* original, Object* copy);
    // nullptr when `original` was not mapped.
    Object* Get(const Object* original) const;
    std::size_t size() const { return size_; }

private:
    struct Slot {
        const Object* original = nullptr;
        Object* copy = nullptr;
    };
    std::size_t Home(const Object* original) const;
    void Resize(std::size_t slots);

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    unsigned shift_ = 64;
};

}  // namespace engine

// The live objects by instance id. Ids are handed out in sequence, so an id's slot is its low
// bits: objects made together sit side by side in one flat array, and making or freeing a level
// of thousands of objects walks memory in order instead of a node per object scattered over the
// heap.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Object;

class LiveObjectTable {
public:
    // False, and nothing changes, when `id` is taken. Ids are positive.
    bool Insert(int id, Object* object);
    void Erase(int id);
    Object* Find(int id) const;
    std::size_t size() const { return size_; }

private:
    static constexpr int kEmpty = 0;
    static constexpr int kFreed = -1;
    struct Slot {
        int id = kEmpty;
        Object* object = nullptr;
    };
    std::size_t Home(int id) const { return static_cast<std::size_t>(id) & (slots_.size() - 1); }
    Slot* Locate(int id) const;
    void Rebuild();

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t used_ = 0;  // live entries and freed marks
};

}  // namespace engine

// The live objects by instance id, and the ids handed out to new ones. An id's slot is its low
// bits, and a new object takes the next id whose slot is free: objects made together sit side by
// side in one flat array, a look-up reads one slot, and a run of long-lived objects (a level's
// template, say) is stepped over once per pass of the counter instead of probed by every new id.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Object;

class LiveObjectTable {
public:
    // `last` is the id handed out before the first one; after the largest id, ids start at 1 again.
    explicit LiveObjectTable(int last = 0) : last_(last) {}

    // The id `object` is found by from now on: positive, and no live object's.
    int Register(Object* object);
    void Erase(int id);
    Object* Find(int id) const;
    std::size_t size() const { return size_; }

private:
    struct Slot {
        int id = 0;  // 0: free
        Object* object = nullptr;
    };
    std::size_t SlotOf(int id) const { return static_cast<std::size_t>(id) & (slots_.size() - 1); }
    void Grow();

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    int last_;
};

}  // namespace engine

#include "platform/core/LiveObjectTable.h"

#include <utility>

namespace engine {

bool LiveObjectTable::Insert(int id, Object* object) {
    // At most half the slots hold an entry or a freed mark, so a probe ends soon after its home.
    if (2 * (used_ + 1) > slots_.size()) Rebuild();
    Slot* freed = nullptr;
    for (std::size_t i = Home(id);; i = (i + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[i];
        if (slot.id == id) return false;
        if (slot.id == kFreed && !freed) freed = &slot;
        if (slot.id == kEmpty) {
            if (freed) {
                *freed = {id, object};
            } else {
                slot = {id, object};
                ++used_;
            }
            ++size_;
            return true;
        }
    }
}

LiveObjectTable::Slot* LiveObjectTable::Locate(int id) const {
    if (slots_.empty() || id <= 0) return nullptr;
    for (std::size_t i = Home(id);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.id == id) return const_cast<Slot*>(&slot);
        if (slot.id == kEmpty) return nullptr;
    }
}

Object* LiveObjectTable::Find(int id) const {
    const Slot* slot = Locate(id);
    return slot ? slot->object : nullptr;
}

void LiveObjectTable::Erase(int id) {
    // A mark, not an empty slot: ids handed out in sequence fill one long run of slots, and
    // moving the rest of the run back on every erase made freeing a level cost its square.
    if (Slot* slot = Locate(id)) {
        *slot = {kFreed, nullptr};
        --size_;
    }
}

void LiveObjectTable::Rebuild() {
    // Twice the size when a quarter is live, else the same size without the freed marks; either
    // way a quarter of the slots at least can be taken before the next rebuild.
    std::size_t capacity = slots_.empty() ? 1024 : 4 * (size_ + 1) > slots_.size() ? 2 * slots_.size() : slots_.size();
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    size_ = used_ = 0;
    for (const Slot& slot : old)
        if (slot.id > 0) Insert(slot.id, slot.object);
}

}  // namespace engine

#include "platform/core/LiveObjectTable.h"

namespace engine {

int LiveObjectTable::Register(Object* object) {
    // At most half the slots are taken, so a free one comes within a few steps on average, and
    // a taken run is passed once.
    if (2 * (size_ + 1) > slots_.size()) Grow();
    while (true) {
        last_ = last_ == 0x7fffffff ? 1 : last_ + 1;
        Slot& slot = slots_[SlotOf(last_)];
        if (slot.id == 0) {
            slot = {last_, object};
            ++size_;
            return last_;
        }
    }
}

Object* LiveObjectTable::Find(int id) const {
    if (slots_.empty() || id <= 0) return nullptr;
    const Slot& slot = slots_[SlotOf(id)];
    return slot.id == id ? slot.object : nullptr;
}

void LiveObjectTable::Erase(int id) {
    if (slots_.empty() || id <= 0) return;
    Slot& slot = slots_[SlotOf(id)];
    if (slot.id != id) return;
    slot = {};
    --size_;
}

void LiveObjectTable::Grow() {
    // Ids with different low bits still differ in one more of them: every live id keeps a slot
    // of its own in the array twice the size.
    std::vector<Slot> old(slots_.empty() ? 1024 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.id != 0) slots_[SlotOf(slot.id)] = slot;
}

}  // namespace engine

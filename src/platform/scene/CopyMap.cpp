#include "platform/scene/CopyMap.h"

#include <bit>
#include <cstdint>

namespace engine {

std::size_t CopyMap::Home(const Object* original) const {
    // Addresses share their low bits (alignment) and often their high ones: the multiply spreads
    // every bit into the top ones, which pick the slot.
    auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(original));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
}

void CopyMap::Reserve(std::size_t count) {
    // At most half full, so a probe ends soon after its home slot.
    std::size_t wanted = std::bit_ceil(2 * count < 16 ? std::size_t{16} : 2 * count);
    if (wanted > slots_.size()) Resize(wanted);
}

void CopyMap::Set(const Object* original, Object* copy) {
    if (!original) return;  // marks a free slot; nothing is a copy of nothing
    if (2 * (size_ + 1) > slots_.size()) Resize(slots_.empty() ? 16 : 2 * slots_.size());
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(original);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.original == original) {
            slot.copy = copy;
            return;
        }
        if (!slot.original) {
            slot = {original, copy};
            ++size_;
            return;
        }
    }
}

Object* CopyMap::Get(const Object* original) const {
    if (slots_.empty() || !original) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(original);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.original == original) return slot.copy;
        if (!slot.original) return nullptr;
    }
}

void CopyMap::Resize(std::size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(slots_);
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots));
    size_ = 0;
    for (const Slot& slot : old)
        if (slot.original) Set(slot.original, slot.copy);
}

}  // namespace engine

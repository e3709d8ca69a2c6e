// Values by the ids a file gives its objects and components. One flat array probed from a slot
// picked by a multiply with a factor drawn once per process: a file cannot choose ids that pile
// onto one slot without knowing it, and a file of thousands of ids fills a few blocks of memory
// instead of a heap node apiece.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Odd and unpredictable: drawn from the system's random source the first time it is asked for.
std::uint64_t FileIdFactor();
}  // namespace detail

template <class V>
class FileIdTable {
public:
    // Room for `count` ids without growing.
    void Reserve(std::size_t count) {
        std::size_t wanted = std::bit_ceil(2 * count < 16 ? std::size_t{16} : 2 * count);
        if (wanted > slots_.size()) Resize(wanted);
    }

    // The value `id` holds, and whether it is the one just given: an id already held keeps its own.
    std::pair<V*, bool> Insert(int id, const V& value) {
        if (2 * (size_ + 1) > slots_.size()) Resize(slots_.empty() ? 16 : 2 * slots_.size());
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Home(id);; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.used && slot.id == id) return {&slot.value, false};
            if (!slot.used) {
                slot = {id, true, value};
                ++size_;
                return {&slot.value, true};
            }
        }
    }
    // Gives `id` this value, whether it held one or not.
    void Set(int id, const V& value) {
        auto [held, fresh] = Insert(id, value);
        if (!fresh) *held = value;
    }
    // nullptr when no value has this id.
    const V* Find(int id) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Home(id);; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.used) return nullptr;
            if (slot.id == id) return &slot.value;
        }
    }
    std::size_t size() const { return size_; }

private:
    struct Slot {
        int id = 0;
        bool used = false;
        V value{};
    };
    std::size_t Home(int id) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * factor_) >> shift_);
    }
    void Resize(std::size_t slots) {
        std::vector<Slot> old(slots);
        old.swap(slots_);
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots));
        size_ = 0;
        for (const Slot& slot : old)
            if (slot.used) Insert(slot.id, slot.value);
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    unsigned shift_ = 64;
    std::uint64_t factor_ = detail::FileIdFactor();
};

}  // namespace engine

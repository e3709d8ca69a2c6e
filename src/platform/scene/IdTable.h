// Values by id: the ids a file gives its objects and components, or the instance ids of a tree
// being copied. Both usually count up from the first one, so while they do, an id indexes a plain
// array and thousands of ids are stored and looked up in address order, in a few runs of memory.
// An id out of that run (before the first, or far beyond the ids held) moves the table for good
// to one flat array probed from a slot picked by a multiply with a factor drawn once per process:
// a file cannot choose ids that pile onto one slot without knowing it, nor make the plain array
// large.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Odd and unpredictable: drawn from the system's random source the first time it is asked for.
std::uint64_t IdFactor();
}  // namespace detail

template <class V>
class IdTable {
public:
    // Room for `count` ids without growing.
    void Reserve(std::size_t count) {
        if (count > reserved_) reserved_ = count;
        if (hashed_) Grow(count);
    }

    // The value `id` holds, and whether it is the one just given: an id already held keeps its own.
    std::pair<V*, bool> Insert(int id, const V& value) {
        if (!hashed_) {
            if (Slot* slot = RunSlot(id)) {
                if (slot->used) return {&slot->value, false};
                *slot = {id, true, value};
                ++size_;
                return {&slot->value, true};
            }
            Spill();
        }
        Grow(size_ + 1);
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
        if (!hashed_) {
            const std::int64_t at = Offset(id);
            if (at < 0 || at >= static_cast<std::int64_t>(slots_.size()) || !slots_[static_cast<std::size_t>(at)].used) return nullptr;
            return &slots_[static_cast<std::size_t>(at)].value;
        }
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
    std::int64_t Offset(int id) const { return static_cast<std::int64_t>(id) - first_; }
    // The run's slot for `id`, the run grown to reach it; nullptr when `id` is out of the run. The
    // run holds at most four slots per id held or reserved, so a file's ids cannot make it large.
    Slot* RunSlot(int id) {
        if (size_ == 0 && slots_.empty()) first_ = id;
        const std::int64_t at = Offset(id);
        const std::size_t room = 4 * std::max(reserved_, size_ + 1) + 64;
        if (at < 0 || at >= static_cast<std::int64_t>(room)) return nullptr;
        const auto index = static_cast<std::size_t>(at);
        if (index >= slots_.size()) slots_.resize(std::min(room, std::max({index + 1, 2 * slots_.size(), std::size_t{16}})));
        return &slots_[index];
    }
    void Spill() {
        std::vector<Slot> run;
        run.swap(slots_);
        hashed_ = true;
        Grow(std::max(reserved_, size_ + 1));
        size_ = 0;
        for (const Slot& slot : run)
            if (slot.used) Insert(slot.id, slot.value);
    }
    std::size_t Home(int id) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * factor_) >> shift_);
    }
    // At most half full, so a probe ends soon after its home slot.
    void Grow(std::size_t count) {
        std::size_t wanted = std::bit_ceil(2 * count < 16 ? std::size_t{16} : 2 * count);
        if (wanted > slots_.size()) Resize(wanted);
    }
    void Resize(std::size_t slots) {
        std::vector<Slot> old(slots);
        old.swap(slots_);
        shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots));
        size_ = 0;
        for (const Slot& slot : old)
            if (slot.used) Insert(slot.id, slot.value);
    }

    // The run's slots while ids count up, the probed table's once they have not.
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t reserved_ = 0;
    std::int64_t first_ = 0;
    bool hashed_ = false;
    unsigned shift_ = 64;
    std::uint64_t factor_ = detail::IdFactor();
};

}  // namespace engine

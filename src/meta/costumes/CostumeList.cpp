/*
 * Keeps a list's capacity and version in step with its records as it grows.
 */
#include "meta/costumes/CostumeList.h"

#include <algorithm>
#include <limits>

std::int32_t CostumeList::GrowthCapacity(std::size_t count) {
    if (count == 0) return 0;
    // Five records give 4, then 8; 64 bits keep the doubling from overflowing.
    std::int64_t capacity = 4;
    while (capacity < static_cast<std::int64_t>(count)) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

void CostumeList::Add(std::optional<CostumeRecord> record) {
    // Tested before the append: 4 records in a capacity of 4 make it 8.
    if (capacity && static_cast<std::size_t>(*capacity) <= records.size()) {
        std::int64_t grown = *capacity == 0 ? 4 : std::int64_t{*capacity} * 2;
        capacity = static_cast<std::int32_t>(std::min<std::int64_t>(grown, std::numeric_limits<std::int32_t>::max()));
    }
    // Unsigned arithmetic lets the counter wrap past its maximum without undefined behaviour.
    if (version) *version = static_cast<std::int32_t>(static_cast<std::uint32_t>(*version) + 1);
    records.push_back(std::move(record));
}

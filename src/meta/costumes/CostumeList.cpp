#include "meta/costumes/CostumeList.h"

std::int32_t CostumeList::GrowthCapacity(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t capacity = 4;
    while (capacity < static_cast<std::int64_t>(count)) capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

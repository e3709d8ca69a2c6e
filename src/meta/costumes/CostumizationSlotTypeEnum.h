// The ten slots an element is worn in (four for the hero's body, six for the home), with the
// element each slot wears until the player picks another.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/EnumRange.h"

enum class CostumizationSlotTypeEnum : std::int32_t {
    HAIR = 0,
    HAT = 1,
    TOP_CLOTHES = 2,
    DOWN_CLOTHES = 3,
    HOME_BG = 4,
    HOME_FLOOR = 5,
    HOME_WINDOW = 6,
    HOME_WINDOW_DEC = 7,
    HOME_DECOR = 8,
    HOME_CARPET = 9,
};
// Content names only these; a costume file may still hold other numbers, kept as they are.
constexpr engine::EnumRange EnumRangeOf(CostumizationSlotTypeEnum) { return {0, 9}; }

namespace costumes {
// The default element id of a slot; the empty text for a value that names no slot.
std::string DefaultElementId(CostumizationSlotTypeEnum slot);
// The slot's enumeration name ("HAT"); the number itself for a value that names no slot.
std::string SlotName(CostumizationSlotTypeEnum slot);
}  // namespace costumes

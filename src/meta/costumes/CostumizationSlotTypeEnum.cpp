/*
 * Holds the name and default element of each slot in one table, which both public functions read
 * through Find. A number outside the table is a normal case, answered with a fallback.
 */
#include "meta/costumes/CostumizationSlotTypeEnum.h"

#include <array>
#include <string_view>

namespace costumes {
namespace {

struct SlotInfo {
    std::string_view name;
    std::string_view defaultId;
};

// The position is the slot's enumeration value, so the rows must stay in the order of the enum.
constexpr std::array<SlotInfo, 10> kSlots{{
    {"HAIR", "hair9"},
    {"HAT", "jungleHat"},
    {"TOP_CLOTHES", "jungleTop"},
    {"DOWN_CLOTHES", "jungleDown"},
    {"HOME_BG", "wall1"},
    {"HOME_FLOOR", "floor1"},
    {"HOME_WINDOW", "window1"},
    {"HOME_WINDOW_DEC", "windowdec1"},
    {"HOME_DECOR", "dec1"},
    {"HOME_CARPET", "carpet1"},
}};

// HAT is 1 and gives the second row; -1 and 10 give nullptr. The range is tested before the index
// is used.
const SlotInfo* Find(CostumizationSlotTypeEnum slot) {
    auto i = static_cast<std::int32_t>(slot);
    return i >= 0 && i < static_cast<std::int32_t>(kSlots.size()) ? &kSlots[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

std::string DefaultElementId(CostumizationSlotTypeEnum slot) {
    const SlotInfo* info = Find(slot);
    return info ? std::string(info->defaultId) : std::string();
}

std::string SlotName(CostumizationSlotTypeEnum slot) {
    const SlotInfo* info = Find(slot);
    // A slot value of 12 yields the text "12".
    return info ? std::string(info->name) : std::to_string(static_cast<std::int32_t>(slot));
}

}  // namespace costumes

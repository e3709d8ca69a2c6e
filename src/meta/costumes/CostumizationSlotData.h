// One record of the worn list: a slot and the id of the element worn in it.
#pragma once

#include <string>

#include "meta/costumes/CostumizationSlotTypeEnum.h"

struct CostumizationSlotData {
    CostumizationSlotTypeEnum slotId = CostumizationSlotTypeEnum::HAIR;
    std::string slotItem;

    CostumizationSlotData() = default;
    CostumizationSlotData(CostumizationSlotTypeEnum slot, std::string item) : slotId(slot), slotItem(std::move(item)) {}
    bool operator==(const CostumizationSlotData&) const = default;
};

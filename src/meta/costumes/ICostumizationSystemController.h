// What the scripted level actions ask of the costume system: equip an element in its slot and
// tell whether one is worn. The game scene binds its costume controller under this interface.
#pragma once

#include <string>

class ICostumizationSystemController {
public:
    virtual ~ICostumizationSystemController() = default;
    // `slot` is the slot enumeration's value.
    virtual void Equip(int slot, const std::string& elementId) = 0;
    virtual bool IsEquip(int slot, const std::string& elementId) const = 0;
};

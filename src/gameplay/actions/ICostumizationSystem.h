// What the scripted costume actions ask of the costume system: equip an element in its slot and
// tell whether one is worn. The costume system binds its controller under this interface.
#pragma once

#include <string>

#include "platform/scene/Fields.h"

class ICostumizationSystemController {
public:
    virtual ~ICostumizationSystemController() = default;
    virtual void Equip(int slot, const std::string& elementId) = 0;
    virtual bool IsEquip(int slot, const std::string& elementId) const = 0;
};

// The two facts of a costume element that the actions need, as the designer names them.
struct CostumizationElementRef {
    std::string elementId;
    int slot = 0;  // the slot enumeration's value

    static void Describe(engine::Fields<CostumizationElementRef>& f) {
        f("elementId", &CostumizationElementRef::elementId);
        f("slot", &CostumizationElementRef::slot);
    }
};

// The shop's per-item flags: unlocked and bought.
void MarkCostumeElementOwned(const std::string& elementId);

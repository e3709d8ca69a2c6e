// What the costume actions use of the costume system: its interface, the element records the
// designer names, and the shop's per-item flags.
#pragma once

#include <string>

#include "meta/costumes/CostumizationSpriteMeshData.h"
#include "meta/costumes/ICostumizationSystemController.h"

// The shop's per-item flags: unlocked and bought.
void MarkCostumeElementOwned(const std::string& elementId);

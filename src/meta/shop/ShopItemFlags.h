// The two stored flags of a costume element that the shop reads: owned, and unlocked (a bonus
// element appears only once a gift or a level unlocked it).
#pragma once

#include <string>

namespace shopflags {

inline std::string BuyStatusKey(const std::string& elementId) { return elementId + "buyStatus"; }
inline std::string UnlockedKey(const std::string& elementId) { return elementId + "unlocked"; }

}  // namespace shopflags

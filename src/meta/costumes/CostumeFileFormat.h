// The names the costume file's records carry, as the game's earlier builds wrote them, and the
// bounds our reader keeps (far above what a player's list reaches: one record per slot).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace CostumeFileFormat {

inline constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[CostumizationSlotData, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";
inline constexpr std::string_view kArrayClass = "CostumizationSlotData[]";
inline constexpr std::string_view kRecordClass = "CostumizationSlotData";
inline constexpr std::string_view kSlotClass = "CostumizationSlotTypeEnum";
inline constexpr std::string_view kItems = "_items";
inline constexpr std::string_view kSize = "_size";
inline constexpr std::string_view kVersion = "_version";
inline constexpr std::string_view kSlotId = "slotId";
inline constexpr std::string_view kSlotItem = "slotItem";
inline constexpr std::string_view kEnumValue = "value__";

inline constexpr std::size_t kMaxFileBytes = 1 << 20;
inline constexpr std::int32_t kMaxCapacity = 4096;  // records and null tail together
inline constexpr std::size_t kMaxIdBytes = 4096;    // an element id, in UTF-8 bytes

}  // namespace CostumeFileFormat

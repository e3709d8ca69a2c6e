// The values a scene file may give an enumeration field. Each enumeration read from files
// declares its own beside it, found by argument lookup:
//   constexpr engine::EnumRange EnumRangeOf(ActionType) { return {0, 3}; }
#pragma once

#include <cstdint>

namespace engine {

struct EnumRange {
    std::int64_t first;
    std::int64_t last;
};

}  // namespace engine

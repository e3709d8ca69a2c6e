// Sorting layers by name, drawn in list order: "Default" first unless the game says otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the list; it must name "Default" somewhere (std::invalid_argument otherwise).
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& names();
    // Position in the list; an unknown name sorts as "Default" (and is logged once).
    static int IndexOf(std::string_view name);
    static void Reset() { Set({"Default"}); }
};

}  // namespace engine

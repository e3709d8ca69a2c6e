/*
 * Keeps one program-wide list of layer names whose positions serve as sort ranks. Set checks the
 * new names before changing anything, so a refused list leaves the old one in force.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/core/Log.h"

namespace engine {
namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> list{"Default"};
    return list;
}
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        throw std::invalid_argument("the sorting layers must include \"Default\"");
    List() = std::move(names);
    // Names are judged afresh against the new list, so one that is still unknown is logged again.
    Reported().clear();
}

const std::vector<std::string>& SortingLayers::names() { return List(); }

int SortingLayers::IndexOf(std::string_view name) {
    const auto& list = List();
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end()) return static_cast<int>(it - list.begin());
    if (Reported().insert(std::string(name)).second) Log::Warning("unknown sorting layer " + std::string(name));
    // Recurses just once, because Set accepts no list without "Default".
    return IndexOf("Default");
}

}  // namespace engine

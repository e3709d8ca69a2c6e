/*
 * Maps each object's address to raw pointers to its UI parts. Add makes the entry on first use,
 * and Remove erases it once all four lists are empty, so Find gives null instead of an empty
 * entry. The index owns nothing: a part must be removed before it dies, or the walk would follow a
 * dangling pointer.
 */
#include "platform/ui/UiIndex.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<const GameObject*, UiParts>& Map() {
    static std::unordered_map<const GameObject*, UiParts> map;
    return map;
}
template <class T>
void Drop(std::vector<T*>& list, const void* part) {
    // Compares bare addresses, so the caller must pass the same address that the stored pointer
    // holds.
    std::erase_if(list, [part](T* p) { return static_cast<const void*>(p) == part; });
}
}  // namespace

const UiParts* UiIndex::Find(const GameObject& go) {
    auto& map = Map();
    auto it = map.find(&go);
    return it == map.end() ? nullptr : &it->second;
}

void UiIndex::Add(const GameObject& go, Canvas* c) { Map()[&go].canvases.push_back(c); }
void UiIndex::Add(const GameObject& go, CanvasGroup* g) { Map()[&go].groups.push_back(g); }
void UiIndex::Add(const GameObject& go, Graphic* g) { Map()[&go].graphics.push_back(g); }
void UiIndex::Add(const GameObject& go, RectMask2D* m) { Map()[&go].masks.push_back(m); }

void UiIndex::Remove(const GameObject& go, const void* part) {
    auto& map = Map();
    auto it = map.find(&go);
    if (it == map.end()) return;
    Drop(it->second.canvases, part);
    Drop(it->second.groups, part);
    Drop(it->second.graphics, part);
    Drop(it->second.masks, part);
    // Without this, a later object at the same address would start with a stale entry.
    if (it->second.canvases.empty() && it->second.groups.empty() && it->second.graphics.empty() && it->second.masks.empty())
        map.erase(it);
}

}  // namespace engine

// The circles among linked costume elements, found by walking the links with a stack of its own:
// a chain of any length costs heap, never the call stack.
#pragma once

#include <vector>

#include "meta/costumes/CostumizationSpriteMeshData.h"

namespace costumes {

class LinkCycleFinder {
public:
    using Element = const CostumizationSpriteMeshData*;

    struct Cycle {
        // From the element the circle comes back to, along the links, to `closer`.
        std::vector<Element> circle;
        // The element whose link leads back to the first of `circle`.
        Element closer = nullptr;
    };

    // Every link back to an element still on the way, walking from each element of `elements` in
    // turn (an element reached before is not walked again): one cycle per such link.
    static std::vector<Cycle> Find(const std::vector<Element>& elements);
};

}  // namespace costumes

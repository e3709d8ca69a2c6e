// Makes an object's renderers and those of its children sort as one unit among the others,
// by the group's own layer and order; inside, they sort among themselves as usual.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void Describe(Fields<SortingGroup>& f) {
        f("sortingLayerName", &SortingGroup::sortingLayerName);
        f("sortingOrder", &SortingGroup::sortingOrder);
    }
};

}  // namespace engine

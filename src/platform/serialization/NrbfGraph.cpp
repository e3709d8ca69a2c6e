/*
 * Looks members up by a linear scan; of two equal names the first wins.
 */
#include "platform/serialization/NrbfGraph.h"

namespace engine {

int NrbfLayout::MemberIndex(std::string_view member) const {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member) return static_cast<int>(i);
    return -1;
}

}  // namespace engine

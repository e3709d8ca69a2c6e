// Component queries by type (GetComponent and its kin) without a dynamic_cast per component:
// each dynamic type gets a small number once, and each queried type keeps, by that number, where
// the queried part sits in such a component, or that it has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        // The place of a part within a complete object is fixed by the object's dynamic type, so
        // the first answer for a type holds for every component of it.
        constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
        constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::max();
        static std::vector<std::ptrdiff_t> offsets;
        std::uint32_t id = c->dynamicTypeId();
        if (id >= offsets.size()) offsets.resize(id + 1, kUnknown);
        std::ptrdiff_t& offset = offsets[id];
        if (offset == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone;
            return t;
        }
        return offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

}  // namespace engine

// Insets from the four edges of a rectangle (a layout group's padding), in canvas units.
#pragma once

#include "platform/scene/FieldCodec.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Written as [left, right, top, bottom].
template <>
struct FieldCodec<RectOffset> {
    static void Read(const json& j, RectOffset& v, LoadContext&) {
        if (!j.is_array() || j.size() != 4) detail::ThrowKind("[left, right, top, bottom]", j);
        constexpr auto kBound = static_cast<std::int64_t>(limits::kMaxMagnitude);
        int a[4];
        for (std::size_t i = 0; i < 4; ++i)
            a[i] = static_cast<int>(detail::ReadWhole(j[i], -kBound, kBound));
        v = {a[0], a[1], a[2], a[3]};
    }
    static json Write(const RectOffset& v, SaveContext&) { return json::array({v.left, v.right, v.top, v.bottom}); }
};

}  // namespace engine

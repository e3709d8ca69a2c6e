// An axis-aligned box in world space.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace engine {

// Stores a centre and half size and works out the corners on demand. Encapsulate goes the other
// way: it widens the min and max corners, then rebuilds the centre and extents through FromMinMax,
// so growing to one side also moves the centre.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Two boxes meet unless some axis separates them. Touching faces count: x ranges 0..1 and 1..2
    // intersect.
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    void Encapsulate(Vector3 p) {
        Vector3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = FromMinMax(lo, hi);
    }
};

}  // namespace engine

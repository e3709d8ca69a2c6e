// Where a ray enters a ball or a box, the same in the plane and in space: the distance along a
// unit direction, or -1 when it misses within its length.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine::geometry {

// `fromCenter` is the ray's origin less the ball's centre.
template <class V, class Dot>
float EnterBall(V fromCenter, V dir, float radius, float maxDistance, Dot dot) {
    const float b = dot(fromCenter, dir);
    const float c = dot(fromCenter, fromCenter) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0) return -1;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return -1;
    return t;
}

// The slab method over the box's own unit axes and half sizes; `normal` gets the face entered.
template <class V, std::size_t N, class Dot>
float EnterSlabs(const V (&axes)[N], const float (&half)[N], V fromCenter, V dir, float maxDistance, V* normal, Dot dot) {
    float tEnter = 0, tExit = maxDistance;
    V enterNormal{};
    for (std::size_t i = 0; i < N; ++i) {
        const float o = dot(fromCenter, axes[i]), d = dot(dir, axes[i]);
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(o) > half[i]) return -1;
            continue;
        }
        float t1 = (-half[i] - o) / d, t2 = (half[i] - o) / d;
        const V n = axes[i] * (d > 0 ? -1.0f : 1.0f);
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) tEnter = t1, enterNormal = n;
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return -1;
    }
    if (normal) *normal = enterNormal;
    return tEnter;
}

}  // namespace engine::geometry

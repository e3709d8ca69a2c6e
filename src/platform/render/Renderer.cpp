#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace engine {

bool Renderer::WorldCorners(Vector3 (&corners)[4]) const {
    const auto& sprite = drawnSprite();
    if (!sprite) return false;
    Bounds local = sprite->localBounds();
    Vector3 lo = local.min(), hi = local.max();
    // Flipping mirrors the image about the pivot, the object's origin; each corner keeps its
    // texture corner, so the mirrored quad carries a mirrored picture.
    if (flippedX()) lo.x = -lo.x, hi.x = -hi.x;
    if (flippedY()) lo.y = -lo.y, hi.y = -hi.y;
    const Transform& t = transform();
    corners[0] = t.TransformPoint({lo.x, lo.y, 0});
    corners[1] = t.TransformPoint({hi.x, lo.y, 0});
    corners[2] = t.TransformPoint({hi.x, hi.y, 0});
    corners[3] = t.TransformPoint({lo.x, hi.y, 0});
    return true;
}

Bounds Renderer::bounds() const {
    Vector3 c[4];
    if (!WorldCorners(c)) return Bounds(transform().position(), {});
    Bounds b(c[0], {});
    for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
    return b;
}

}  // namespace engine

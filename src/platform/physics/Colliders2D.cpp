/*
 * Turns 2D colliders into world-space shapes and answers point, overlap and ray questions about
 * them. WorldShape computes a new Shape2D from the transform at each call, so nothing cached can
 * go stale. The geometry functions work on these shapes alone and know nothing of components. They
 * rely on unit axes, half sizes that are not negative and a filled bounding box.
 */
#include "platform/physics/Colliders2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RayEntry.h"

namespace engine {

namespace {
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// Needs the centre, axes and half sizes set first. A box's extent on x adds up what both axes
// reach there: a square with half sizes 1 turned by 45 degrees gets 0.707 + 0.707, about 1.414.
void FinishBounds(Shape2D& s) {
    if (s.kind == Shape2D::Kind::Circle) {
        s.min = {s.center.x - s.halfX, s.center.y - s.halfX};
        s.max = {s.center.x + s.halfX, s.center.y + s.halfX};
        return;
    }
    float ex = std::fabs(s.axisX.x) * s.halfX + std::fabs(s.axisY.x) * s.halfY;
    float ey = std::fabs(s.axisX.y) * s.halfX + std::fabs(s.axisY.y) * s.halfY;
    s.min = {s.center.x - ex, s.center.y - ey};
    s.max = {s.center.x + ex, s.center.y + ey};
}

// Projection radius of a shape on a unit axis.
float Radius(const Shape2D& s, Vector2 axis) {
    if (s.kind == Shape2D::Kind::Circle) return s.halfX;
    return std::fabs(Dot(s.axisX, axis)) * s.halfX + std::fabs(Dot(s.axisY, axis)) * s.halfY;
}

// Clamps the point's coordinates along the box's own axes; a point inside comes back as itself, up
// to rounding.
Vector2 ClosestOnBox(const Shape2D& box, Vector2 p) {
    Vector2 d = p - box.center;
    float lx = std::clamp(Dot(d, box.axisX), -box.halfX, box.halfX);
    float ly = std::clamp(Dot(d, box.axisY), -box.halfY, box.halfY);
    return box.center + box.axisX * lx + box.axisY * ly;
}
}  // namespace

Collider2D::~Collider2D() {
    // A collider torn down has left the list already; this covers one freed while still in it.
    LiveColliders<Collider2D>::Remove(*this);
}

void Collider2D::LiveChanged(World& world, bool live) { LiveColliders<Collider2D>::Follow(*this, world, live); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

bool Collider2D::OverlapPoint(Vector2 point) const { return geometry::Contains(WorldShape(), point); }

Bounds Collider2D::bounds() const {
    Shape2D s = WorldShape();
    return Bounds::FromMinMax({s.min.x, s.min.y, s.z}, {s.max.x, s.max.y, s.z});
}

Shape2D BoxCollider2D::WorldShape() const {
    const Transform& t = transform();
    Shape2D s;
    s.kind = Shape2D::Kind::Box;
    Vector3 c = t.TransformPoint({offset.x, offset.y, 0});
    // The vector from the centre to the middle of a side, taken through the transform, gives both
    // the direction and the half size in world space.
    Vector2 ax = XY(t.TransformPoint({offset.x + size.x * 0.5f, offset.y, 0}) - c);
    Vector2 ay = XY(t.TransformPoint({offset.x, offset.y + size.y * 0.5f, 0}) - c);
    s.center = XY(c);
    s.z = c.z;
    s.halfX = ax.Magnitude();
    s.halfY = ay.Magnitude();
    // A side of no length has no direction to normalise, so a stand-by unit axis avoids dividing
    // by zero.
    s.axisX = s.halfX > 0 ? ax / s.halfX : Vector2{1, 0};
    s.axisY = s.halfY > 0 ? ay / s.halfY : Vector2{-s.axisX.y, s.axisX.x};
    FinishBounds(s);
    return s;
}

Shape2D CircleCollider2D::WorldShape() const {
    const Transform& t = transform();
    Shape2D s;
    s.kind = Shape2D::Kind::Circle;
    Vector3 c = t.TransformPoint({offset.x, offset.y, 0});
    Vector3 scale = t.lossyScale();
    s.center = XY(c);
    s.z = c.z;
    // A circle stays a circle under uneven scale and takes the larger factor: radius 0.5 with
    // scale (2, -3) gives 1.5.
    s.halfX = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    FinishBounds(s);
    return s;
}

namespace geometry {

bool Contains(const Shape2D& s, Vector2 p) {
    if (s.kind == Shape2D::Kind::Circle) return (p - s.center).Magnitude() <= s.halfX;
    Vector2 d = p - s.center;
    return std::fabs(Dot(d, s.axisX)) <= s.halfX && std::fabs(Dot(d, s.axisY)) <= s.halfY;
}

bool Overlap(const Shape2D& a, const Shape2D& b) {
    // A cheap test that spares distant pairs the exact ones. Shapes that only touch pass here and
    // count as overlapping below too.
    if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y) return false;
    using K = Shape2D::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) return (a.center - b.center).Magnitude() <= a.halfX + b.halfX;
    if (a.kind == K::Box && b.kind == K::Circle) return (ClosestOnBox(a, b.center) - b.center).Magnitude() <= b.halfX;
    if (a.kind == K::Circle && b.kind == K::Box) return (ClosestOnBox(b, a.center) - a.center).Magnitude() <= a.halfX;
    // Two boxes are apart exactly when one of their four edge directions separates them.
    const Vector2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    // An axis separates when the centres lie further apart along it than both projection radii
    // together. Unit squares side by side have 0.5 + 0.5: at distance 1 they overlap, at 1.1 they
    // do not.
    Vector2 d = b.center - a.center;
    for (Vector2 axis : axes)
        if (std::fabs(Dot(d, axis)) > Radius(a, axis) + Radius(b, axis)) return false;
    return true;
}

// A start inside or on the edge is a hit at distance 0, with the normal facing back along the ray.
float RayEnter(const Shape2D& s, Vector2 origin, Vector2 dir, float maxDistance, Vector2* normal) {
    if (Contains(s, origin)) {
        if (normal) *normal = Vector2{} - dir;
        return 0;
    }
    if (s.kind == Shape2D::Kind::Circle) {
        // The origin is passed relative to the centre, as the box case below does.
        const float t = EnterBall(origin - s.center, dir, s.halfX, maxDistance, Dot);
        if (t >= 0 && normal) {
            Vector2 n = origin + dir * t - s.center;
            float len = n.Magnitude();
            *normal = len > 0 ? n / len : Vector2{} - dir;
        }
        return t;
    }
    const Vector2 axes[2] = {s.axisX, s.axisY};
    const float half[2] = {s.halfX, s.halfY};
    return EnterSlabs(axes, half, origin - s.center, dir, maxDistance, normal, Dot);
}

}  // namespace geometry
}  // namespace engine

/*
 * Gives 3D box and sphere colliders their world-space shapes and tests these for containment,
 * overlap and ray entry. Each WorldShape reads the transform anew and finishes by computing the
 * bounds, which Overlap uses to reject distant pairs early. A sphere keeps its radius in half.x,
 * so code that reads half must look at the kind first.
 */
#include "platform/physics/Colliders3D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RayEntry.h"

namespace engine {

namespace {
float Abs(float v) { return std::fabs(v); }

// Half the length of the shape's shadow on a unit axis; the bounds and the separating axis test
// both build on it.
float Radius(const Shape3D& s, Vector3 axis) {
    if (s.kind == Shape3D::Kind::Sphere) return s.half.x;
    return Abs(Vector3::Dot(s.axes[0], axis)) * s.half.x + Abs(Vector3::Dot(s.axes[1], axis)) * s.half.y +
           Abs(Vector3::Dot(s.axes[2], axis)) * s.half.z;
}

void FinishBounds(Shape3D& s) {
    // The radii on the world axes are half extents, hence the doubling to a full size below.
    Vector3 e{Radius(s, {1, 0, 0}), Radius(s, {0, 1, 0}), Radius(s, {0, 0, 1})};
    s.bounds = Bounds(s.center, e * 2.0f);
}

// Starts at the centre and moves along each box axis by the point's coordinate, held within the
// half size. A point inside is therefore returned nearly unchanged, which Contains relies on.
Vector3 ClosestOnBox(const Shape3D& box, Vector3 p) {
    Vector3 d = p - box.center;
    Vector3 out = box.center;
    const float half[3] = {box.half.x, box.half.y, box.half.z};
    for (int i = 0; i < 3; ++i) out += box.axes[i] * std::clamp(Vector3::Dot(d, box.axes[i]), -half[i], half[i]);
    return out;
}
}  // namespace

Collider::~Collider() {
    // A collider torn down has left the list already; this covers one freed while still in it.
    LiveColliders<Collider>::Remove(*this);
}

void Collider::LiveChanged(World& world, bool live) { LiveColliders<Collider>::Follow(*this, world, live); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

Shape3D BoxCollider::WorldShape() const {
    const Transform& t = transform();
    Shape3D s;
    s.kind = Shape3D::Kind::Box;
    s.center = t.TransformPoint(center);
    Quaternion r = t.rotation();
    // The axes come from the rotation alone, so they keep unit length even for a box with a size
    // or scale of 0.
    s.axes[0] = r * Vector3{1, 0, 0};
    s.axes[1] = r * Vector3{0, 1, 0};
    s.axes[2] = r * Vector3{0, 0, 1};
    Vector3 scale = t.lossyScale();
    // The absolute value keeps half sizes from turning negative under a mirrored scale: size 2
    // with scale -3 gives 3.
    s.half = {Abs(size.x * scale.x) * 0.5f, Abs(size.y * scale.y) * 0.5f, Abs(size.z * scale.z) * 0.5f};
    FinishBounds(s);
    return s;
}

Shape3D SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Shape3D s;
    s.kind = Shape3D::Kind::Sphere;
    s.center = t.TransformPoint(center);
    Vector3 scale = t.lossyScale();
    // The largest factor wins: radius 0.5 with scale (1, 2, 3) gives 1.5.
    s.half = {radius * std::max({Abs(scale.x), Abs(scale.y), Abs(scale.z)}), 0, 0};
    FinishBounds(s);
    return s;
}

namespace geometry {

bool Contains(const Shape3D& s, Vector3 p) {
    if (s.kind == Shape3D::Kind::Sphere) return Vector3::Distance(p, s.center) <= s.half.x;
    // Rebuilding an inside point from its box coordinates brings rounding, so an exact comparison
    // would miss some; the small tolerance absorbs it.
    return Vector3::Distance(ClosestOnBox(s, p), p) <= 1e-6f;
}

bool Overlap(const Shape3D& a, const Shape3D& b) {
    if (!a.bounds.Intersects(b.bounds)) return false;
    using K = Shape3D::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return Vector3::Distance(a.center, b.center) <= a.half.x + b.half.x;
    if (a.kind == K::Box && b.kind == K::Sphere) return Vector3::Distance(ClosestOnBox(a, b.center), b.center) <= b.half.x;
    if (a.kind == K::Sphere && b.kind == K::Box) return Vector3::Distance(ClosestOnBox(b, a.center), a.center) <= a.half.x;
    // Separating axes: the six face normals and the nine edge cross products.
    Vector3 d = b.center - a.center;
    // True when a gap shows along the axis. The comparison is strict, so touching boxes overlap.
    auto separates = [&](Vector3 axis) {
        float len = axis.Magnitude();
        if (len < 1e-6f) return false;  // parallel edges: covered by the face axes
        axis = axis / len;
        return Abs(Vector3::Dot(d, axis)) > Radius(a, axis) + Radius(b, axis);
    };
    // Face normals go first, six cheap tests that can end the work before the cross products.
    for (int i = 0; i < 3; ++i)
        if (separates(a.axes[i]) || separates(b.axes[i])) return false;
    // Two boxes can be apart edge to edge with no face normal showing the gap; these axes catch
    // that case.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(Vector3::Cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

// Returns the distance to the entry point, or a negative value for a miss. The 2D version differs
// for a start inside, where it returns 0.
float RayEnter(const Shape3D& s, const Ray& ray, float maxDistance, Vector3* normal) {
    // A ray starting inside a collider does not hit it, as with the usual 3D queries.
    if (Contains(s, ray.origin)) return -1;
    const auto dot = [](Vector3 a, Vector3 b) { return Vector3::Dot(a, b); };
    if (s.kind == Shape3D::Kind::Sphere) {
        const float t = EnterBall(ray.origin - s.center, ray.direction, s.half.x, maxDistance, dot);
        // On a sphere the normal points from the centre through the entry point.
        if (t >= 0 && normal) *normal = (ray.GetPoint(t) - s.center).Normalized();
        return t;
    }
    const float half[3] = {s.half.x, s.half.y, s.half.z};
    return EnterSlabs(s.axes, half, ray.origin - s.center, ray.direction, maxDistance, normal, dot);
}

}  // namespace geometry
}  // namespace engine

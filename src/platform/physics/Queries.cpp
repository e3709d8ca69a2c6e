/*
 * Answers point, ray and sphere queries by testing colliders one by one, with no spatial index.
 * Each call walks the current world through Live, drops colliders outside the layer mask and hands
 * the rest to the shape tests. Live yields scene order, and the stable sort keeps it among hits at
 * equal distance. The single-result forms take the front of the full list, so they cost as much as
 * the "All" forms. The ignore matrices are stored here too, but the queries do not consult them.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"

namespace engine {

namespace {

// Walks the world instead of the LiveColliders list, because that list loses scene order when an
// entry is removed. With no current world the result is empty.
template <class C>
std::vector<C*> Live() {
    std::vector<C*> out;
    if (!World::HasCurrent()) return out;
    World::Current().ForEachObject([&](GameObject& go) {
        if (go.activeInHierarchy())
            for (C* c : go.GetComponents<C>())
                if (c->enabled()) out.push_back(c);
        return false;
    });
    return out;
}

bool InMask(const Component& c, int mask) { return LayerMask::Contains(mask, c.gameObject().layer()); }

struct LayerMatrix {
    std::array<std::uint32_t, 32> ignored{};
    // Writes both halves of the table: ignoring layers 3 and 5 sets bit 5 in row 3 and bit 3 in
    // row 5, so Get gives the same answer in either order. Layers outside 0 to 31 are dropped
    // silently, and Get reports them as not ignored.
    void Set(int a, int b, bool ignore) {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
        // The one is unsigned so that the shift for layer 31 stays well defined.
        auto bit = [](int l) { return std::uint32_t{1} << l; };
        if (ignore) ignored[static_cast<std::size_t>(a)] |= bit(b), ignored[static_cast<std::size_t>(b)] |= bit(a);
        else ignored[static_cast<std::size_t>(a)] &= ~bit(b), ignored[static_cast<std::size_t>(b)] &= ~bit(a);
    }
    bool Get(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
        return (ignored[static_cast<std::size_t>(a)] >> b) & 1u;
    }
};
// Lives as long as the process, so ignored layers carry over from one world to the next. 2D and 3D
// settings are separate.
LayerMatrix& Matrix2D() {
    static LayerMatrix m;
    return m;
}
LayerMatrix& Matrix3D() {
    static LayerMatrix m;
    return m;
}

template <class Hit>
void SortByDistance(std::vector<Hit>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
}

}  // namespace

std::vector<Collider2D*> Physics2D::AllColliders() { return Live<Collider2D>(); }
std::vector<Collider*> Physics::AllColliders() { return Live<Collider>(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : AllColliders())
        if (InMask(*c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    float len = direction.Magnitude();
    // Scaled to unit length so that t is a distance in world units: (3, 4) becomes (0.6, 0.8). A
    // zero direction skips the division and turns the call into a point test at the origin.
    Vector2 dir = len > 0 ? direction / len : Vector2{};
    float reach = std::max(distance, 0.0f);
    for (Collider2D* c : AllColliders()) {
        if (!InMask(*c, layerMask)) continue;
        Shape2D s = c->WorldShape();
        Vector2 normal;
        float t = len > 0 ? geometry::RayEnter(s, origin, dir, reach, &normal) : (geometry::Contains(s, origin) ? 0.0f : -1.0f);
        if (t < 0) continue;
        RaycastHit2D h;
        h.collider = c;
        h.distance = t;
        h.point = origin + dir * t;
        h.normal = normal;
        // With a reach of 10, a hit at 4 gives 0.4. An unlimited or zero reach has no useful
        // fraction and gives 0.
        h.fraction = reach > 0 && reach < kInfinity ? t / reach : 0;
        hits.push_back(h);
    }
    SortByDistance(hits);
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : AllColliders()) {
        if (!InMask(*c, layerMask)) continue;
        Shape2D s = c->WorldShape();
        float t = 0;
        // Solves for where the ray crosses the collider's depth: from z = -10 with direction z =
        // 0.5, a collider at z = 0 is met at t = 20. A ray that runs parallel to the plane can
        // meet only colliders at its own depth, and is then tested at its origin with t = 0.
        if (std::fabs(ray.direction.z) > 1e-9f) t = (s.z - ray.origin.z) / ray.direction.z;
        else if (std::fabs(ray.origin.z - s.z) > 1e-6f) continue;
        if (t < 0 || t > distance) continue;
        Vector3 p = ray.GetPoint(t);
        if (!geometry::Contains(s, {p.x, p.y})) continue;
        RaycastHit2D h;
        h.collider = c;
        h.distance = t;
        h.point = {p.x, p.y};
        // The ray pierces the flat shape instead of entering an edge, so there is no 2D normal to
        // report; fraction also keeps its 0.
        h.normal = {0, 0};
        hits.push_back(h);
    }
    SortByDistance(hits);
    return hits;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { Matrix2D().Set(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return Matrix2D().Get(a, b); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Matrix3D().Set(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Matrix3D().Get(a, b); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (Collider* c : AllColliders()) {
        if (!InMask(*c, layerMask)) continue;
        Vector3 normal;
        float t = geometry::RayEnter(c->WorldShape(), ray, maxDistance, &normal);
        if (t < 0) continue;
        hits.push_back({c, ray.GetPoint(t), normal, t});
    }
    SortByDistance(hits);
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    // On a miss the caller's hit is left untouched, so it may still hold an older result.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    Shape3D probe;
    probe.kind = Shape3D::Kind::Sphere;
    probe.center = center;
    probe.half = {radius, 0, 0};
    // Bounds takes full sizes, hence the doubling: radius 2 makes a box 4 wide.
    probe.bounds = Bounds(center, Vector3{radius, radius, radius} * 2.0f);
    std::vector<Collider*> out;
    for (Collider* c : AllColliders())
        if (InMask(*c, layerMask) && geometry::Overlap(probe, c->WorldShape())) out.push_back(c);
    return out;
}

}  // namespace engine

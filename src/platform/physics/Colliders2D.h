// Trigger areas in the plane (x, y of the world): boxes and circles placed by their transform.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/LiveColliders.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Fields.h"

namespace engine {

class Rigidbody2D;

// A collider's shape in world space, ready for the overlap and ray tests.
struct Shape2D {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vector2 center;
    // Box: unit axes and half sizes along them. Circle: radius in halfX.
    Vector2 axisX{1, 0}, axisY{0, 1};
    float halfX = 0, halfY = 0;
    float z = 0;  // the world depth of the collider, for rays from a camera
    Vector2 min, max;  // bounding box
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;

    static void Describe(Fields<Collider2D>& f) {
        f("isTrigger", &Collider2D::isTrigger);
        f("offset", &Collider2D::offset);
    }

    virtual Shape2D WorldShape() const = 0;
    bool OverlapPoint(Vector2 point) const;
    // The body it belongs to: a Rigidbody2D on its object or above it, or nullptr.
    Rigidbody2D* attachedRigidbody() const;
    Bounds bounds() const;

    ~Collider2D() override;

protected:
    void LiveChanged(World& world, bool live) override;

private:
    friend class LiveColliders<Collider2D>;
    std::size_t liveIndex_ = static_cast<std::size_t>(-1);
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    static void Describe(Fields<BoxCollider2D>& f) {
        f.Inherit<Collider2D>();
        f("size", &BoxCollider2D::size);
    }
    Shape2D WorldShape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void Describe(Fields<CircleCollider2D>& f) {
        f.Inherit<Collider2D>();
        f("radius", &CircleCollider2D::radius);
    }
    Shape2D WorldShape() const override;
};

// Marks an object whose colliders move with it; no forces act on it. Trigger notifications
// need one on at least one of the two objects, as a physics engine's would.
class Rigidbody2D : public Component {
public:
    bool isKinematic = true;
    float gravityScale = 0;

    static void Describe(Fields<Rigidbody2D>& f) {
        f("isKinematic", &Rigidbody2D::isKinematic);
        f("gravityScale", &Rigidbody2D::gravityScale);
    }
};

namespace geometry {
bool Contains(const Shape2D& s, Vector2 p);
bool Overlap(const Shape2D& a, const Shape2D& b);
// Distance along the ray to where it enters the shape (0 when it starts inside), or < 0.
float RayEnter(const Shape2D& s, Vector2 origin, Vector2 direction, float maxDistance, Vector2* normal);
}  // namespace geometry

}  // namespace engine

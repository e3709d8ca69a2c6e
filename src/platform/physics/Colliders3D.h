// Trigger areas in space: boxes and spheres placed by their transform.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/LiveColliders.h"
#include "platform/render/Bounds.h"
#include "platform/render/Ray.h"
#include "platform/scene/Fields.h"

namespace engine {

class Rigidbody;

struct Shape3D {
    enum class Kind { Box, Sphere } kind = Kind::Box;
    Vector3 center;
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit
    Vector3 half;                                         // box half sizes; sphere radius in x
    Bounds bounds;
};

class Collider : public Component {
public:
    bool isTrigger = false;

    static void Describe(Fields<Collider>& f) { f("isTrigger", &Collider::isTrigger); }

    virtual Shape3D WorldShape() const = 0;
    Rigidbody* attachedRigidbody() const;
    Bounds bounds() const { return WorldShape().bounds; }

    ~Collider() override;

protected:
    void LiveChanged(World& world, bool live) override;

private:
    friend class LiveColliders<Collider>;
    std::size_t liveIndex_ = static_cast<std::size_t>(-1);
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    static void Describe(Fields<BoxCollider>& f) {
        f.Inherit<Collider>();
        f("center", &BoxCollider::center);
        f("size", &BoxCollider::size);
    }
    Shape3D WorldShape() const override;
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    static void Describe(Fields<SphereCollider>& f) {
        f.Inherit<Collider>();
        f("center", &SphereCollider::center);
        f("radius", &SphereCollider::radius);
    }
    Shape3D WorldShape() const override;
};

// The 3D counterpart of Rigidbody2D: a marker, moved only by its transform.
class Rigidbody : public Component {
public:
    bool isKinematic = true;
    bool useGravity = false;

    static void Describe(Fields<Rigidbody>& f) {
        f("isKinematic", &Rigidbody::isKinematic);
        f("useGravity", &Rigidbody::useGravity);
    }
};

namespace geometry {
bool Overlap(const Shape3D& a, const Shape3D& b);
bool Contains(const Shape3D& s, Vector3 p);
// Distance along the ray to where it enters the shape, or < 0 (also when it starts inside).
float RayEnter(const Shape3D& s, const Ray& ray, float maxDistance, Vector3* normal);
}  // namespace geometry

}  // namespace engine

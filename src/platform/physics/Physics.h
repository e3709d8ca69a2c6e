// Queries over the live 3D colliders. Triggers are included; a ray starting inside a collider
// does not hit it.
#pragma once

#include <vector>

#include "platform/physics/Colliders3D.h"
#include "platform/physics/LayerMask.h"

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
public:
    static constexpr float kInfinity = 1e30f;

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers);
    // Every collider the ray enters, nearest first (ties in scene order).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kDefaultRaycastLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = LayerMask::kAllLayers);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static std::vector<Collider*> AllColliders();
};

}  // namespace engine

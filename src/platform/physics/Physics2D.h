// Queries over the live 2D colliders (active object, enabled collider). Triggers are included.
#pragma once

#include <vector>

#include "platform/physics/Colliders2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Ray.h"

namespace engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance over the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr float kInfinity = 1e30f;

    // The first collider (in scene order) containing the point, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = LayerMask::kDefaultRaycastLayers);
    // Colliders the ray enters, nearest first (ties in scene order). A ray starting inside a
    // collider hits it at distance 0; a ray of length 0 is a point query.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                               int layerMask = LayerMask::kDefaultRaycastLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = LayerMask::kDefaultRaycastLayers);
    // 2D colliders met by a 3D ray (a camera's) where it crosses each collider's depth,
    // nearest first; distance is along the 3D ray.
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = kInfinity,
                                                           int layerMask = LayerMask::kDefaultRaycastLayers);

    // Layers whose colliders never notify each other.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Every live 2D collider, in scene order.
    static std::vector<Collider2D*> AllColliders();
};

}  // namespace engine

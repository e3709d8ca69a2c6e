// Registration of the physics component types with the scene-file registry.
#pragma once

namespace engine {

class ComponentRegistry;

// BoxCollider2D, CircleCollider2D, Rigidbody2D, BoxCollider, SphereCollider, Rigidbody.
void RegisterPhysicsTypes(ComponentRegistry& registry);

}  // namespace engine

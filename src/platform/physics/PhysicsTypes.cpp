/*
 * Binds the concrete physics components to the type names the registry knows them by. Collider is
 * abstract and has no entry; scene files depend on these strings, so changing one affects existing
 * scenes.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Colliders2D.h"
#include "platform/physics/Colliders3D.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsTypes(ComponentRegistry& registry) {
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<Rigidbody>("Rigidbody");
}

}  // namespace engine

// Finds trigger contacts every physics step and presses on colliders every frame. Contacts are
// between a trigger and any other collider of the same kind (2D with 2D, 3D with 3D), at least
// one of the two carrying a rigidbody, on layers that are not told to ignore each other; the
// objects move however they like (tweens, scripts) and are compared where they stand.
// Add it to the engine after the UI event system, so a press on the UI does not reach the scene.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/core/ObjRef.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Colliders3D.h"
#include "platform/scene/Engine.h"

namespace engine {

class PhysicsSystem final : public IEngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // Also sends OnTriggerStay to pairs that stay in contact.
    bool sendStay = true;

    void OnFixedStep() override { Step(); }
    void BeforeUpdate() override { Pointer(); }
    // One contact pass, as a physics step runs it.
    void Step();
    // The object whose collider the pointer pressed and still holds, if any.
    GameObject* mousePressed() const { return mousePressed_.get(); }

private:
    template <class C>
    using Pairs = std::map<std::pair<int, int>, std::pair<ObjRef<C>, ObjRef<C>>>;
    void Pointer();

    Engine& engine_;
    Pairs<Collider2D> contacts2D_;
    Pairs<Collider> contacts3D_;
    std::vector<Collider2D*> live2D_;  // this step's, kept to reuse its storage
    std::vector<Collider*> live3D_;
    ObjRef<GameObject> mousePressed_;
};

}  // namespace engine

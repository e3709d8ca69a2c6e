// A button area for 3D physics, repeatable unless `multiplyButton` is off.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsHandlers.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

// A matching collider that enters operates the linked object, and isUsed then blocks further
// entries only while multiplyButton is off. The object must carry an IInteractiveObject component
// to be operated.
class InteractiveButton3D : public engine::Behaviour, public engine::ITriggerHandler {
public:
    engine::ObjRef<engine::GameObject> ineractableObject;
    bool multiplyButton = true;
    // Set after a successful operation only; not among the described fields, unlike in the 2D
    // button.
    bool isUsed = false;
    // One matching tag is enough; an empty list accepts every collider.
    std::vector<std::string> collisionTags;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::Fields<InteractiveButton3D>& f) {
        f("ineractableObject", &InteractiveButton3D::ineractableObject);
        f("multiplyButton", &InteractiveButton3D::multiplyButton);
        f("collisionTags", &InteractiveButton3D::collisionTags);
    }
};

// A one-shot button area for 2D physics: the first matching collider that enters operates the
// linked object.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsHandlers.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class InteractiveButton2D : public engine::Behaviour, public engine::ITriggerHandler2D {
public:
    engine::ObjRef<engine::GameObject> ineractableObject;
    bool isUsed = false;
    std::vector<std::string> collisionTags;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Describe(engine::Fields<InteractiveButton2D>& f) {
        f("ineractableObject", &InteractiveButton2D::ineractableObject);
        f("isUsed", &InteractiveButton2D::isUsed);
        f("collisionTags", &InteractiveButton2D::collisionTags);
    }
};

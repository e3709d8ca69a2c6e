// A camera that closes a fixed share of the distance to its target after every frame.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class Camera3DFollow : public engine::Behaviour {
public:
    engine::ObjRef<engine::Transform> target;
    float Smooth = 0.5f;
    engine::Vector3 offset;

    static void Describe(engine::Fields<Camera3DFollow>& f) {
        f("target", &Camera3DFollow::target);
        f("Smooth", &Camera3DFollow::Smooth);
        f("offset", &Camera3DFollow::offset);
    }

    void SetTarget(engine::Transform* newTarget);
    void LateUpdate() override;
};

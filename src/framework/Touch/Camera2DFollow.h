// A camera that glides after a target or a point after every frame, kept inside a map sprite.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class Camera2DFollow : public engine::Behaviour {
public:
    engine::ObjRef<engine::Camera> targetCamera;
    engine::ObjRef<engine::Transform> target;
    float Smooth = 0.5f;
    engine::Vector3 offset;
    engine::Vector3 targetPos;
    engine::ObjRef<engine::SpriteRenderer> boundsMap;
    engine::Vector3 min, max;
    bool isActive = false;

    static void Describe(engine::Fields<Camera2DFollow>& f) {
        f("targetCamera", &Camera2DFollow::targetCamera);
        f("target", &Camera2DFollow::target);
        f("Smooth", &Camera2DFollow::Smooth);
        f("offset", &Camera2DFollow::offset);
        f("boundsMap", &Camera2DFollow::boundsMap);
        f("isActive", &Camera2DFollow::isActive);
    }

    engine::Vector3 BoarderMin() const { return min; }
    engine::Vector3 BoarderMax() const { return max; }

    void Awake() override;
    void LateUpdate() override;

    // Follows `newTarget`, keeping the current distance to it.
    void SetTarget(engine::Transform* newTarget);
    void SetTargetPos(engine::Vector3 _targetPos);
    void ClearTarget();
    // `desired` pulled inside the box from `lo` to `hi`; unchanged without a map.
    engine::Vector3 MoveInside(engine::Vector3 desired, engine::Vector3 lo, engine::Vector3 hi) const;
};

#include "framework/Touch/Camera2DFollow.h"

#include "framework/Touch/CameraBounds.h"
#include "platform/time/Time.h"

void Camera2DFollow::Awake() {
    if (boundsMap && targetCamera) {
        CameraBounds b = CameraBounds::Of(*boundsMap, *targetCamera);
        min = b.min;
        max = b.max;
    }
}

void Camera2DFollow::SetTarget(engine::Transform* newTarget) {
    target = newTarget;
    if (newTarget) offset = transform().position() - newTarget->position();
    isActive = true;
}

void Camera2DFollow::SetTargetPos(engine::Vector3 _targetPos) {
    targetPos = _targetPos;
    isActive = true;
}

void Camera2DFollow::ClearTarget() {
    isActive = false;
    target = nullptr;
}

engine::Vector3 Camera2DFollow::MoveInside(engine::Vector3 desired, engine::Vector3 lo, engine::Vector3 hi) const {
    if (!boundsMap) return desired;
    return engine::Vector3::Min(engine::Vector3::Max(desired, lo), hi);
}

void Camera2DFollow::LateUpdate() {
    if (!isActive) return;
    // A target destroyed on the way leaves the camera heading for its last place.
    if (auto* t = target.get()) targetPos = t->position();
    engine::Vector3 own = transform().position();
    engine::Vector3 desired = targetPos + offset;
    desired.z = own.z;
    desired = MoveInside(desired, {min.x, min.y, own.z}, {max.x, max.y, own.z});
    engine::Vector3 next = engine::Vector3::Slerp(own, desired, engine::Time::deltaTime() * Smooth);
    // The arc of a spherical step about the origin leaves the camera's plane; a 2D camera keeps
    // its depth, or it would drift further back with every step.
    next.z = own.z;
    transform().SetPosition(next);
}

#include "framework/Touch/Camera3DFollow.h"

void Camera3DFollow::SetTarget(engine::Transform* newTarget) {
    target = newTarget;
    if (newTarget) offset = transform().position() - newTarget->position();
}

void Camera3DFollow::LateUpdate() {
    // Smooth is a share of the distance per frame, not per second.
    if (auto* t = target.get())
        transform().SetPosition(engine::Vector3::Slerp(transform().position(), t->position() + offset, Smooth));
}

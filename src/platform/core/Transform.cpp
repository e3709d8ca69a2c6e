/*
 * Converts between local and world space by climbing the parent chain on each call. The tree
 * itself belongs to GameObject, so parent and child look-ups go through it; nothing is cached, and
 * a changed ancestor shows in the next read.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const { return gameObject().childCount(); }
Transform* Transform::GetChild(std::size_t i) const { return &gameObject().GetChild(i)->transform(); }
Transform* Transform::Find(std::string_view path) const {
    GameObject* g = gameObject().FindChild(path);
    return g ? &g->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then translation; the inverse must undo them backwards. Unrotated, at
    // x 10 with scale 2, local x 1 becomes 12, and back (12 - 10) / 2 = 1.
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* up = parent();
    Vector3 p = up ? up->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 instead of a division by zero.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    Transform* up = parent();
    // The parent maps the point, since an object's own rotation and scale do not move its origin.
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* up = parent();
    localPosition_ = up ? up->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* up = parent();
    return up ? up->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Transform* up = parent();
    // Normalized so that rounding in the product does not build up; a root stores the value as
    // given.
    localRotation_ = up ? (up->rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::lossyScale() const {
    Transform* up = parent();
    return up ? Vector3::Scale(up->lossyScale(), localScale_) : localScale_;
}

void Transform::CopyFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

}  // namespace engine

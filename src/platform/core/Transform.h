// Position, rotation and scale of a GameObject relative to its parent.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Only the local values are stored. World getters derive theirs through the ancestors, and world
// setters convert into the parent's space first, so a later move of the parent carries this object
// along.
class Transform : public Component {
public:
    // World relies on this to keep transforms out of the per-frame walks and the Start queue, and
    // to refuse destroying one apart from its object.
    bool IsTransform() const override { return true; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // The delta is along world axes; this object's rotation does not turn it.
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Transform* parent() const;
    std::size_t childCount() const;
    Transform* GetChild(std::size_t i) const;
    Transform* Find(std::string_view path) const;

    // Copies the local values of another transform (used when a kind replaces another).
    virtual void CopyFrom(const Transform& other);

private:
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    // One, not zero: a zero scale would collapse every child onto this origin.
    Vector3 localScale_ = Vector3::One();
};

}  // namespace engine

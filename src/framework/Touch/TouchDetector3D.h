// Delivers a held finger to the touch listeners of the 3D colliders under it, once per place
// the finger rests.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class TouchDetector3D : public engine::Behaviour {
public:
    static constexpr float kRayLength = 1000;

    engine::Vector2 mousePos;
    engine::Vector2 lastMousePos;
    bool hitFirstMode = false;
    bool hitDeeperMode = false;  // kept for content that sets it; it changes nothing
    bool hitAllMode = true;
    int collisionLayerMask = engine::LayerMask::kDefaultRaycastLayers;

    static void Describe(engine::Fields<TouchDetector3D>& f) {
        f("hitFirstMode", &TouchDetector3D::hitFirstMode);
        f("hitDeeperMode", &TouchDetector3D::hitDeeperMode);
        f("hitAllMode", &TouchDetector3D::hitAllMode);
        f("collisionLayerMask", &TouchDetector3D::collisionLayerMask);
    }

    void Update() override;
};

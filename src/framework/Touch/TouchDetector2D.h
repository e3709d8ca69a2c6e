// Turns a press on a 2D collider into RayCastClick on the nearest one's object.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class TouchDetector2D : public engine::Behaviour {
public:
    engine::Vector2 mousePos;
    engine::Vector2 lastMousePos;
    int collisionLayerMask = engine::LayerMask::kDefaultRaycastLayers;
    bool ignoreUI = false;

    static void Describe(engine::Fields<TouchDetector2D>& f) {
        f("collisionLayerMask", &TouchDetector2D::collisionLayerMask);
        f("ignoreUI", &TouchDetector2D::ignoreUI);
    }

    void Update() override;
};

// Drag-to-scroll for a camera over a map sprite: the world point first pressed stays under the
// finger, and the view never leaves the map.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class TouchCameraScroll : public engine::Behaviour {
public:
    engine::ObjRef<engine::Camera> mainCamera;
    int collisionLayerMask = engine::LayerMask::kDefaultRaycastLayers;
    int ingonreLayerMask = 0;
    engine::ObjRef<engine::SpriteRenderer> boundsMap;
    engine::Vector3 min, max;
    engine::Vector2 mousePos, lastMousePos, prevMousePos;
    bool clicked = false;

    static void Describe(engine::Fields<TouchCameraScroll>& f) {
        f("collisionLayerMask", &TouchCameraScroll::collisionLayerMask);
        f("ingonreLayerMask", &TouchCameraScroll::ingonreLayerMask);
        f("boundsMap", &TouchCameraScroll::boundsMap);
    }

    void Start() override;
    void Update() override;

private:
    bool hasBounds_ = false;
};

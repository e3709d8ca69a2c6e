// Pinch and scroll-wheel zoom of an orthographic camera between zoomOutMin and zoomOutMax.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class CameraZoom : public engine::Behaviour {
public:
    static constexpr float kPinchFactor = 0.01f;

    engine::Vector3 touchStart;
    float zoomOutMin = 1;
    float zoomOutMax = 8;
    engine::ObjRef<engine::Camera> currentCamera;

    static void Describe(engine::Fields<CameraZoom>& f) {
        f("zoomOutMin", &CameraZoom::zoomOutMin);
        f("zoomOutMax", &CameraZoom::zoomOutMax);
    }

    void Start() override;
    void Update() override;
    // A positive increment zooms in (a smaller size).
    void zoom(float increment);
};

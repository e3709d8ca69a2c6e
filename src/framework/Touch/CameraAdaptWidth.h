// Keeps sceneWidth world units (or horizontalFoV degrees) across the screen's width on any
// screen shape.
#pragma once

#include "platform/core/ObjRef.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class CameraAdaptWidth : public engine::Behaviour {
public:
    bool isOrt = true;
    float sceneWidth = 10;
    float horizontalFoV = 10;
    engine::ObjRef<engine::Camera> camera;

    static void Describe(engine::Fields<CameraAdaptWidth>& f) {
        f("sceneWidth", &CameraAdaptWidth::sceneWidth);
        f("horizontalFoV", &CameraAdaptWidth::horizontalFoV);
    }

    void Start() override;
    void Update() override;
    // The orthographic size and vertical field of view that fit the width on a screen.
    static float OrthographicSizeFor(float sceneWidth, int screenWidth, int screenHeight);
    static float VerticalFieldOfViewFor(float horizontalFoV, int screenWidth, int screenHeight);
};

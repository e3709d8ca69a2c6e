/*
 * Recomputes the camera's vertical extent from the screen's shape every frame, so a resize or
 * rotation takes effect at the next Update.
 */
#include "framework/Touch/CameraAdaptWidth.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/render/Screen.h"

void CameraAdaptWidth::Start() {
    camera = GetComponent<engine::Camera>();
    // The projection is read once; switching it later does not change the branch Update takes.
    if (camera) isOrt = camera->orthographic;
}

void CameraAdaptWidth::Update() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    if (isOrt) cam->orthographicSize = OrthographicSizeFor(sceneWidth, engine::Screen::width(), engine::Screen::height());
    else cam->fieldOfView = VerticalFieldOfViewFor(horizontalFoV, engine::Screen::width(), engine::Screen::height());
}

float CameraAdaptWidth::OrthographicSizeFor(float sceneWidth, int screenWidth, int screenHeight) {
    // Width 10 on a 1080 x 1920 screen gives 10 / 1080 * 0.5 * 1920, about 8.89.
    return sceneWidth / static_cast<float>(screenWidth) * 0.5f * static_cast<float>(screenHeight);
}

float CameraAdaptWidth::VerticalFieldOfViewFor(float horizontalFoV, int screenWidth, int screenHeight) {
    // 90 degrees on 1000 x 2000: tan 45 is 1, doubled to 2, giving about 126.9 degrees.
    float halfWidth = std::tan(horizontalFoV * 0.5f * engine::kDeg2Rad);
    return 2.0f * std::atan(halfWidth * static_cast<float>(screenHeight) / static_cast<float>(screenWidth)) * engine::kRad2Deg;
}

/*
 * Turns changes in finger spacing and wheel movement into steps of orthographic size.
 */
#include "framework/Touch/CameraZoom.h"

#include <algorithm>

#include "platform/input/Input.h"

void CameraZoom::Start() { currentCamera = GetComponent<engine::Camera>(); }

void CameraZoom::Update() {
    using namespace engine;
    if (Input::touchCount() == 2) {
        Touch first = Input::GetTouch(0);
        Touch second = Input::GetTouch(1);
        // Spacing one step earlier, rebuilt from the deltas. Growing from 200 to 250 gives 0.5, so
        // size 5 becomes 4.5.
        float prev = ((first.position - first.deltaPosition) - (second.position - second.deltaPosition)).Magnitude();
        float cur = (first.position - second.position).Magnitude();
        zoom((cur - prev) * kPinchFactor);
    }
    zoom(Input::GetAxis("Mouse ScrollWheel"));
}

void CameraZoom::zoom(float increment) {
    // std::clamp needs ordered bounds; if zoomOutMax is below zoomOutMin, the size stays at
    // zoomOutMin.
    if (engine::Camera* camera = currentCamera.get())
        camera->orthographicSize = std::clamp(camera->orthographicSize - increment, zoomOutMin, std::max(zoomOutMin, zoomOutMax));
}

/*
 * Compares the distance between two fingers with their distance before the latest movement and
 * changes the camera's orthographic size to match. Update does nothing unless Start found a camera
 * on the same object.
 */
#include "framework/Touch/ZoomInZoomOut.h"

#include <algorithm>

#include "platform/input/Input.h"

void ZoomInZoomOut::Start() { mainCamera = GetComponent<engine::Camera>(); }

void ZoomInZoomOut::Update() {
    using namespace engine;
    Camera* camera = mainCamera.get();
    if (!camera) return;
    if (Input::touchCount() == 2) {
        Touch first = Input::GetTouch(0);
        Touch second = Input::GetTouch(1);
        firstTouchPrevPos = first.position - first.deltaPosition;
        secondTouchPrevPos = second.position - second.deltaPosition;
        touchesPrevPosDifference = (firstTouchPrevPos - secondTouchPrevPos).Magnitude();
        touchesCurPosDifference = (first.position - second.position).Magnitude();
        zoomModifier = (first.deltaPosition - second.deltaPosition).Magnitude() * zoomModifierSpeed;
        if (touchesPrevPosDifference > touchesCurPosDifference) camera->orthographicSize += zoomModifier;
        if (touchesPrevPosDifference < touchesCurPosDifference) camera->orthographicSize -= zoomModifier;
    }
    // Runs whether or not there are two touches, so a size set from elsewhere is pulled into the
    // range as well.
    camera->orthographicSize = std::clamp(camera->orthographicSize, kMinSize, kMaxSize);
}

#include "framework/Touch/TouchCameraScroll.h"

#include <algorithm>

#include "framework/Touch/CameraBounds.h"
#include "framework/Touch/HelpFunc.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"

namespace {

bool OnExactlyOne(engine::Vector2 point, int mask) { return engine::Physics2D::OverlapPointAll(point, mask).size() == 1; }

}  // namespace

void TouchCameraScroll::Start() {
    mainCamera = GetComponent<engine::Camera>();
    if (boundsMap && mainCamera) {
        CameraBounds b = CameraBounds::Of(*boundsMap, *mainCamera);
        min = b.min;
        max = b.max;
        hasBounds_ = true;
    }
}

void TouchCameraScroll::Update() {
    using namespace engine;
    if (!mainCamera) return;
    Vector3 w3 = mainCamera->ScreenToWorldPoint(Input::mousePosition());
    Vector2 w{w3.x, w3.y};
    if (Input::GetMouseButtonDown(0) && OnExactlyOne(w, collisionLayerMask)) {
        // A press on the UI belongs to the UI unless it also lies on one of the ignore layers.
        if (!OnExactlyOne(w, ingonreLayerMask) && HelpFunc::IsPointerOverGameObject()) return;
        prevMousePos = w;
        clicked = true;
    } else {
        if (Input::GetMouseButtonUp(0)) {
            clicked = false;
            return;
        }
        if (!clicked) return;
    }
    Vector3 p = transform().position();
    p.x += prevMousePos.x - w.x;
    p.y += prevMousePos.y - w.y;
    // Without a map there is nothing to keep the view inside.
    if (hasBounds_) {
        p.x = std::clamp(p.x, min.x, std::max(min.x, max.x));
        p.y = std::clamp(p.y, min.y, std::max(min.y, max.y));
    }
    transform().SetPosition(p);
}

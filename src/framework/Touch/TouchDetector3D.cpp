#include "framework/Touch/TouchDetector3D.h"

#include "framework/Touch/HelpFunc.h"
#include "framework/Touch/TouchListeners.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {

void Deliver(const engine::RaycastHit& hit) {
    for (ITouchListiner* listener : hit.collider->gameObject().GetComponents<ITouchListiner>())
        listener->OnTouch(hit.point);
}

}  // namespace

void TouchDetector3D::Update() {
    using namespace engine;
    if (!Input::GetMouseButton(0) || HelpFunc::IsPointerOverGameObject()) return;
    // A mouse that is not mirrored as a finger still has a position to use.
    mousePos = Input::touchCount() > 0 ? Input::GetTouch(0).position : Vector2(Input::mousePosition());
    if (mousePos == lastMousePos) return;
    // Each camera at the pointer, from the top down, for the layers it is the first to show.
    std::vector<RaycastHit> hits;
    for (const Camera::Pick& pick : Camera::AtPoint(mousePos)) {
        hits = Physics::RaycastAll(pick.camera->ScreenPointToRay(mousePos), kRayLength, collisionLayerMask & pick.layers);
        if (!hits.empty()) break;
    }
    if (hits.empty()) return;
    if (hitAllMode) {
        for (const RaycastHit& hit : hits) {
            Deliver(hit);
            lastMousePos = mousePos;
        }
    } else if (hitFirstMode) {
        Deliver(hits.front());
        lastMousePos = mousePos;
    }
}

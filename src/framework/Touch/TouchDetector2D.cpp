/*
 * On the frame of a press, searches the cameras under the pointer and notifies at most one
 * listener.
 */
#include "framework/Touch/TouchDetector2D.h"

#include "framework/Touch/HelpFunc.h"
#include "framework/Touch/TouchListeners.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

void TouchDetector2D::Update() {
    using namespace engine;
    if (!Input::GetMouseButtonDown(0)) return;
    if (ignoreUI && HelpFunc::IsPointerOverGameObject()) return;
    // Each camera at the pointer, from the top down, for the layers it is the first to show.
    Vector3 pointer = Input::mousePosition();
    std::vector<RaycastHit2D> hits;
    for (const Camera::Pick& pick : Camera::AtPoint({pointer.x, pointer.y})) {
        Vector3 world = pick.camera->ScreenToWorldPoint(pointer);
        mousePos = {world.x, world.y};
        // The zero-length ray tests just the point itself. The masks intersect: 0110 & 0011 leaves
        // layer bit 0010.
        hits = Physics2D::RaycastAll(mousePos, Vector2::Zero(), 0, collisionLayerMask & pick.layers);
        if (!hits.empty()) break;
    }
    if (hits.empty()) return;
    // Only the front hit counts; if its object has no listener, the press ends there and colliders
    // behind it are not tried.
    if (auto* listener = hits.front().collider->gameObject().GetComponent<IRayCastListiner>()) listener->RayCastClick();
}

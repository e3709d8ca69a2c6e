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
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
    mousePos = {world.x, world.y};
    auto hits = Physics2D::RaycastAll(mousePos, Vector2::Zero(), 0, collisionLayerMask);
    if (hits.empty()) return;
    if (auto* listener = hits.front().collider->gameObject().GetComponent<IRayCastListiner>()) listener->RayCastClick();
}

#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    for (GameObject* go : World::Current().FindGameObjectsWithTag("MainCamera")) {
        if (!go->activeInHierarchy()) continue;
        for (Camera* c : go->GetComponents<Camera>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

float Camera::ScreenAspect() { return Screen::aspect(); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::forward() const { return transform().rotation() * Vector3{0, 0, 1}; }
Vector3 Camera::up() const { return transform().rotation() * Vector3{0, 1, 0}; }
Vector3 Camera::right() const { return transform().rotation() * Vector3{1, 0, 0}; }

Vector2 Camera::HalfExtentsAt(float depth) const {
    float halfHeight = orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector2 half = HalfExtentsAt(v.z);
    return transform().position() + right() * ((v.x * 2 - 1) * half.x) + up() * ((v.y * 2 - 1) * half.y) + forward() * v.z;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 d = world - transform().position();
    float depth = Vector3::Dot(d, forward());
    Vector2 half = HalfExtentsAt(depth);
    auto toUnit = [](float along, float h) { return h == 0 ? 0.5f : (along / h + 1) * 0.5f; };
    return {toUnit(Vector3::Dot(d, right()), half.x), toUnit(Vector3::Dot(d, up()), half.y), depth};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint({s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(onNear, forward());
    return Ray(onNear, onNear - transform().position());
}

}  // namespace engine

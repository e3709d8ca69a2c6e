/*
 * Finds the cameras that draw and converts points between world, viewport (0..1 across the view)
 * and screen pixels. The screen conversions go through the viewport ones, which share
 * HalfExtentsAt and so agree with each other in both projections. The point queries walk
 * allDrawing backwards, because the camera drawn last is on top.
 */
#include "platform/render/Camera.h"

#include <algorithm>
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

std::vector<Camera*> Camera::allDrawing() {
    std::vector<Camera*> cameras;
    if (!World::HasCurrent()) return cameras;
    for (Camera* c : World::Current().FindObjectsOfType<Camera>())
        if (c->enabled() && !c->destroyPending()) cameras.push_back(c);
    // Stable, so cameras of equal depth keep the order the world returned them in. Showing and
    // AtPoint rely on this being the paint order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::Showing(Vector2 screen, int layer) {
    auto cameras = allDrawing();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if ((*it)->DrawsLayer(layer) && (*it)->pixelRect().Contains(screen)) return *it;
    return nullptr;
}

std::vector<Camera::Pick> Camera::AtPoint(Vector2 screen) {
    std::vector<Pick> picks;
    auto cameras = allDrawing();
    unsigned claimed = 0;
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if (!(*it)->pixelRect().Contains(screen)) continue;
        // Unsigned, so a mask of -1 is simply 32 set bits. Under an upper camera with mask 6, a
        // lower one with mask -1 is left every layer but 1 and 2.
        unsigned layers = static_cast<unsigned>((*it)->cullingMask) & ~claimed;
        claimed |= static_cast<unsigned>((*it)->cullingMask);
        if (layers) picks.push_back({*it, static_cast<int>(layers)});
    }
    return picks;
}

Rect Camera::pixelRect() const {
    Rect unit = rect.Intersect({0, 0, 1, 1});
    auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {unit.x * w, unit.y * h, unit.width * w, unit.height * h};
}

float Camera::ViewportAspect() const {
    Rect r = pixelRect();
    // A viewport squeezed to nothing keeps the screen's shape rather than dividing by zero.
    return r.width > 0 && r.height > 0 ? r.width / r.height : Screen::aspect();
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

Vector3 Camera::forward() const { return transform().rotation() * Vector3{0, 0, 1}; }
Vector3 Camera::up() const { return transform().rotation() * Vector3{0, 1, 0}; }
Vector3 Camera::right() const { return transform().rotation() * Vector3{1, 0, 0}; }

Vector2 Camera::HalfExtentsAt(float depth) const {
    // In perspective the half height grows with depth: at 60 degrees and depth 10 it is 10 *
    // tan(30 degrees), about 5.77. An orthographic view ignores depth.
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
    // A half extent of zero, as at depth 0 in perspective, maps to the middle instead of dividing
    // by zero. Behind a perspective camera the half extents turn negative, so x and y come out
    // mirrored; the negative z tells such points apart.
    auto toUnit = [](float along, float h) { return h == 0 ? 0.5f : (along / h + 1) * 0.5f; };
    return {toUnit(Vector3::Dot(d, right()), half.x), toUnit(Vector3::Dot(d, up()), half.y), depth};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Rect r = pixelRect();
    auto unit = [](float along, float from, float size) { return size > 0 ? (along - from) / size : 0.5f; };
    return ViewportToWorldPoint({unit(s.x, r.x, r.width), unit(s.y, r.y, r.height), s.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays run parallel, while perspective rays fan out from the camera's position.
    // The perspective case needs a nearClipPlane other than 0, or the two points coincide and give
    // no direction.
    if (orthographic) return Ray(onNear, forward());
    return Ray(onNear, onNear - transform().position());
}

}  // namespace engine

// A camera looking along its transform's forward (+z), orthographic or perspective, mapping
// the world onto the whole screen. Screen points are pixels from the bottom-left corner.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/render/Ray.h"
#include "platform/scene/Fields.h"

namespace engine {

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the visible height, world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    static void Describe(Fields<Camera>& f) {
        f("orthographic", &Camera::orthographic);
        f("orthographicSize", &Camera::orthographicSize);
        f("fieldOfView", &Camera::fieldOfView);
        f("nearClipPlane", &Camera::nearClipPlane);
        f("farClipPlane", &Camera::farClipPlane);
        f("backgroundColor", &Camera::backgroundColor);
    }

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

    // Width over height: the screen's unless set.
    float aspect() const { return aspect_ ? *aspect_ : ScreenAspect(); }
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    // z of a screen point is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;

    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;

private:
    static float ScreenAspect();
    // Half the visible width and height at `depth` in front of the camera.
    Vector2 HalfExtentsAt(float depth) const;
    std::optional<float> aspect_;
};

}  // namespace engine

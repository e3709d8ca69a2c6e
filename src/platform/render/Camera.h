// A camera looking along its transform's forward (+z), orthographic or perspective, mapping
// the world onto its viewport, a part of the screen. Screen points are pixels from the
// bottom-left corner of the screen.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumRange.h"
#include "platform/core/Rect.h"
#include "platform/render/Ray.h"
#include "platform/scene/Fields.h"

namespace engine {

// What a camera does with its viewport before it draws.
enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };
constexpr EnumRange EnumRangeOf(CameraClearFlags) { return {2, 4}; }

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the visible height, world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Cameras draw in ascending depth (ties in scene order): a higher one draws over a lower.
    float depth = 0;
    // The viewport, normalised to the screen: [x, y, width, height] from the bottom-left.
    Rect rect{0, 0, 1, 1};
    // The object layers it draws, one bit per layer; -1 is every layer.
    int cullingMask = -1;
    // SolidColor fills the viewport with backgroundColor; Depth and Nothing draw over what is there.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

    static void Describe(Fields<Camera>& f) {
        f("orthographic", &Camera::orthographic);
        f("orthographicSize", &Camera::orthographicSize);
        f("fieldOfView", &Camera::fieldOfView);
        f("nearClipPlane", &Camera::nearClipPlane);
        f("farClipPlane", &Camera::farClipPlane);
        f("backgroundColor", &Camera::backgroundColor);
        f("depth", &Camera::depth);
        f("rect", &Camera::rect);
        f("cullingMask", &Camera::cullingMask);
        f("clearFlags", &Camera::clearFlags);
    }

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

    // Every enabled camera on an active object, in the order they draw.
    static std::vector<Camera*> allDrawing();
    // The camera through which a point of the screen shows objects of `layer`: the highest one
    // whose viewport holds the point and which draws that layer; nullptr when none does.
    static Camera* Showing(Vector2 screen, int layer);
    struct Pick {
        Camera* camera;
        int layers;  // the layers no camera above it shows at the point
    };
    // The cameras whose viewport holds a screen point, from the top down, each with the layers it
    // is the first to show there: world input asks them in turn and stops at the first hit.
    static std::vector<Pick> AtPoint(Vector2 screen);

    // Width over height: the viewport's unless set.
    float aspect() const { return aspect_ ? *aspect_ : ViewportAspect(); }
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    // The viewport in screen pixels (rect kept inside the screen).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u); }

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
    float ViewportAspect() const;
    // Half the visible width and height at `depth` in front of the camera.
    Vector2 HalfExtentsAt(float depth) const;
    std::optional<float> aspect_;
};

}  // namespace engine

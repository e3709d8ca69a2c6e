// Something drawn in the world through the camera: a sprite with a colour, placed by its
// transform and ordered by sorting layer, then order in layer, then distance from the camera.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"

namespace engine {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // The part of the sprite shown, from its bottom-left corner in 0..1 (flip-books move it).
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};

    static void Describe(Fields<Renderer>& f) {
        f("sortingLayerName", &Renderer::sortingLayerName);
        f("sortingOrder", &Renderer::sortingOrder);
    }

    // What the draw list shows for it; nullptr draws nothing.
    virtual const std::shared_ptr<Sprite>& drawnSprite() const = 0;
    virtual Color drawnColor() const = 0;
    virtual bool flippedX() const { return false; }
    virtual bool flippedY() const { return false; }

    // Where the drawn sprite's corners land in the world, in the order bottom-left,
    // bottom-right, top-right, top-left of the image (mirrored by flips); false without a sprite.
    bool WorldCorners(Vector3 (&corners)[4]) const;
    // The world box around the drawn sprite; empty at the object's position without one.
    Bounds bounds() const;
    bool isVisible() const { return drawnSprite() != nullptr && isActiveAndEnabled(); }
};

}  // namespace engine

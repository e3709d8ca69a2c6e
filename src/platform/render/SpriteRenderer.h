// A sprite in the world.
#pragma once

#include "platform/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    static void Describe(Fields<SpriteRenderer>& f) {
        f.Inherit<Renderer>();
        f("sprite", &SpriteRenderer::sprite);
        f("color", &SpriteRenderer::color);
        f("flipX", &SpriteRenderer::flipX);
        f("flipY", &SpriteRenderer::flipY);
    }

    // Returns a reference to the field itself, so no shared_ptr is copied. It is valid only while
    // this component lives, and refers to a null pointer until a sprite is set.
    const std::shared_ptr<Sprite>& drawnSprite() const override { return sprite; }
    Color drawnColor() const override { return color; }
    // A flip leaves `sprite` itself unchanged.
    bool flippedX() const override { return flipX; }
    bool flippedY() const override { return flipY; }
};

}  // namespace engine

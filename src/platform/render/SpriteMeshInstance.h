// A skinned sprite mesh with a tint. No skinning happens here: the mesh shows as its sprite.
#pragma once

#include "platform/render/Renderer.h"

namespace engine {

class SpriteMeshInstance : public Renderer {
public:
    std::shared_ptr<Sprite> spriteMesh;
    Color color = Color::White();

    static void Describe(Fields<SpriteMeshInstance>& f) {
        f.Inherit<Renderer>();
        f("spriteMesh", &SpriteMeshInstance::spriteMesh);
        f("color", &SpriteMeshInstance::color);
    }

    const std::shared_ptr<Sprite>& drawnSprite() const override { return spriteMesh; }
    Color drawnColor() const override { return color; }
};

}  // namespace engine

// One layer of the hero's drawing in the walk: whatever sprite the layer is given (by a costume
// node, at any moment) is its standing picture, and "<its path>_walk<N>" are its walk frames.
// A picture without frames shows in every frame.
#pragma once

#include <array>
#include <memory>

#include "gameplay/presentation/WalkCycle.h"
#include "platform/core/ObjRef.h"
#include "platform/render/SpriteRenderer.h"

class WalkLayer {
public:
    explicit WalkLayer(engine::ObjRef<engine::SpriteRenderer> renderer) : renderer_(renderer) {}

    // Draws `frame` (WalkCycle::kStand or a walk frame) of the layer's current picture.
    void Show(int frame);

    // The frame sprite's path: "Sprites/Hero/body" and 2 give "Sprites/Hero/body_walk2".
    static std::string FramePath(const engine::Sprite& standing, int frame);

private:
    void Follow(std::shared_ptr<engine::Sprite> standing);

    engine::ObjRef<engine::SpriteRenderer> renderer_;
    std::array<std::shared_ptr<engine::Sprite>, WalkCycle::kWalkFrames + 1> frames_;
    const engine::Sprite* shown_ = nullptr;
};

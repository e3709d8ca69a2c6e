// One layer of the hero's drawing in the walk: whatever sprite the layer is given (by a costume
// node, at any moment) is its standing picture, "<its path>_walk<N>" are its walk frames and
// "<its path>_blink" its blink. A picture without frames shows in every frame.
#pragma once

#include <array>
#include <memory>

#include "gameplay/presentation/WalkCycle.h"
#include "platform/core/ObjRef.h"
#include "platform/render/SpriteRenderer.h"

class WalkLayer {
public:
    // The frames a layer can show: WalkCycle::kStand, the walk's 1 .. kWalkFrames, and the blink.
    static constexpr int kBlink = WalkCycle::kWalkFrames + 1;
    static constexpr int kFrames = kBlink + 1;

    explicit WalkLayer(engine::ObjRef<engine::SpriteRenderer> renderer) : renderer_(renderer) {}

    // Draws `frame` (0 .. kFrames - 1) of the layer's current picture.
    void Show(int frame);

    // The frame sprite's path: "Sprites/Hero/body" and 2 give "Sprites/Hero/body_walk2", and
    // kBlink gives "Sprites/Hero/body_blink".
    static std::string FramePath(const engine::Sprite& standing, int frame);

private:
    void Follow(std::shared_ptr<engine::Sprite> standing);

    engine::ObjRef<engine::SpriteRenderer> renderer_;
    std::array<std::shared_ptr<engine::Sprite>, kFrames> frames_;
    const engine::Sprite* shown_ = nullptr;
};

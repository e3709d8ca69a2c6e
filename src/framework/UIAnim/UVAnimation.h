// A flip-book over a sprite sheet of uvTileX × uvTileY frames, read left to right from the top
// row, at fps frames a second of game time.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class UVAnimation : public engine::Behaviour {
public:
    int uvTileY = 4;
    int uvTileX = 4;
    int fps = 30;
    int index = 0;
    engine::Vector2 size;
    engine::Vector2 offset;
    engine::ObjRef<engine::Renderer> renderer;

    static void Describe(engine::Fields<UVAnimation>& f) {
        f("uvTileY", &UVAnimation::uvTileY);
        f("uvTileX", &UVAnimation::uvTileX);
        f("fps", &UVAnimation::fps);
    }

    void Start() override;
    void Update() override;
    // The frame shown at `time` seconds, and where it lies on the sheet.
    void ShowFrameAt(double time);
};

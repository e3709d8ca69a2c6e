// The range of camera centres that keeps a whole orthographic view inside a map sprite.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

struct CameraBounds {
    engine::Vector3 min, max;

    static CameraBounds Of(const engine::Renderer& map, const engine::Camera& camera) {
        engine::Vector3 half{camera.orthographicSize * camera.aspect(), camera.orthographicSize, 0};
        engine::Bounds b = map.bounds();
        return {b.min() + half, b.max() - half};
    }
};

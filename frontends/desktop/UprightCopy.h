// A quad that stands upright in the window as a copy of part of a texture into whole pixels, so
// that a renderer whose triangle fill is slow (SDL's software one) can blit it instead.
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <array>
#include <optional>

#include "platform/core/Math.h"

namespace crossroads::desktop {

struct UprightCopy {
    SDL_Rect source{};  // texels, y down; never empty when `target` is not
    SDL_Rect target{};  // window pixels: those whose centres the quad covers (may be empty)
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// `window`: the quad's corners in window pixels, bottom-left, bottom-right, top-right, top-left
// of what it shows; `at0` and `at2`: the texture coordinates (0..1, y down) shown at corners 0
// and 2 of a `textureWidth` × `textureHeight` texture. nullopt when the quad is turned (its
// bottom edge not level), so that only triangles can draw it; a mirrored quad or a mirrored
// texture part is a flip.
std::optional<UprightCopy> UprightCopyOf(const std::array<engine::Vector2, 4>& window, SDL_FPoint at0, SDL_FPoint at2,
                                         int textureWidth, int textureHeight);

}  // namespace crossroads::desktop

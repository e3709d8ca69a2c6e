// Which way up a renderer draws into its target textures. SDL's OpenGL renderer draws into the
// window with y running down the framebuffer and into a target texture with y running up it, so
// the same geometry lands mirrored: an edge lying exactly on pixel centres is decided by the fill
// rule from the other side and texture coordinates interpolate from the other end, a pixel row
// off along such edges. Drawn mirrored (y' = height - y), the texture holds the window's
// framebuffer rows exactly, and is shown flipped back.
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <span>

namespace crossroads::desktop {

class TargetRows {
public:
    // Whether `renderer`'s target textures run the other way up from its window.
    static bool Mirrored(SDL_Renderer* renderer);

    TargetRows() = default;
    // Mirrors within a target `height` pixels high when `mirrored`; else passes everything on.
    TargetRows(bool mirrored, int height) : mirrored_(mirrored), height_(height) {}

    bool mirrored() const { return mirrored_; }
    SDL_Rect Rect(const SDL_Rect& r) const {
        return mirrored_ ? SDL_Rect{r.x, height_ - r.y - r.h, r.w, r.h} : r;
    }
    void Vertices(std::span<SDL_Vertex> vertices) const {
        if (!mirrored_) return;
        for (SDL_Vertex& v : vertices) v.position.y = static_cast<float>(height_) - v.position.y;
    }
    // A copy's flip: mirrored, its picture must come upside down as well.
    SDL_RendererFlip Flip(SDL_RendererFlip flip) const {
        return mirrored_ ? static_cast<SDL_RendererFlip>(flip ^ SDL_FLIP_VERTICAL) : flip;
    }

private:
    bool mirrored_ = false;
    int height_ = 0;
};

}  // namespace crossroads::desktop

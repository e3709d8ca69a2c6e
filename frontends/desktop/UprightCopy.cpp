#include "UprightCopy.h"

#include <algorithm>
#include <cmath>

namespace crossroads::desktop {
namespace {

// The first pixel whose centre lies at or past `edge`: a span [a, b) covers the pixels from
// CentreEdge(a) up to CentreEdge(b), as a triangle fill does, and neighbours share their edge.
int CentreEdge(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// A span of texels from two texture coordinates, at least one texel wide and inside the texture.
std::pair<int, int> TexelSpan(float a, float b, int size) {
    int from = static_cast<int>(std::lround(std::min(a, b) * static_cast<float>(size)));
    int to = static_cast<int>(std::lround(std::max(a, b) * static_cast<float>(size)));
    from = std::clamp(from, 0, std::max(size - 1, 0));
    to = std::clamp(to, from + 1, std::max(size, from + 1));
    return {from, to - from};
}

}  // namespace

std::optional<UprightCopy> UprightCopyOf(const std::array<engine::Vector2, 4>& window, SDL_FPoint at0, SDL_FPoint at2,
                                         int textureWidth, int textureHeight) {
    const auto& w = window;
    bool upright = w[0].y == w[1].y && w[1].x == w[2].x && w[2].y == w[3].y && w[3].x == w[0].x;
    if (!upright) return std::nullopt;
    UprightCopy copy;
    int x0 = CentreEdge(std::min(w[0].x, w[2].x)), x1 = CentreEdge(std::max(w[0].x, w[2].x));
    int y0 = CentreEdge(std::min(w[0].y, w[2].y)), y1 = CentreEdge(std::max(w[0].y, w[2].y));
    copy.target = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    auto [sx, sw] = TexelSpan(at0.x, at2.x, textureWidth);
    auto [sy, sh] = TexelSpan(at0.y, at2.y, textureHeight);
    copy.source = {sx, sy, sw, sh};
    // A blit maps the smaller texel to the smaller pixel on each axis; where the quad and the
    // texture part run opposite ways, the copy is mirrored.
    int flip = SDL_FLIP_NONE;
    if ((at0.x < at2.x) != (w[0].x < w[2].x) && at0.x != at2.x && w[0].x != w[2].x) flip |= SDL_FLIP_HORIZONTAL;
    if ((at0.y < at2.y) != (w[0].y < w[2].y) && at0.y != at2.y && w[0].y != w[2].y) flip |= SDL_FLIP_VERTICAL;
    copy.flip = static_cast<SDL_RendererFlip>(flip);
    return copy;
}

}  // namespace crossroads::desktop

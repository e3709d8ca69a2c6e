// An upright quad becomes a copy into the pixels whose centres it covers, with the texture part it
// shows and its mirroring; a turned quad is left to triangles.
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include "UprightCopy.h"

namespace {

using crossroads::desktop::UprightCopy;
using crossroads::desktop::UprightCopyOf;
using engine::Vector2;

// Corners in window pixels (y down) of a quad from (x0, y0) at its bottom-left to (x1, y1) at its
// top-right, as the draw list orders them.
std::array<Vector2, 4> Quad(float x0, float y0, float x1, float y1) {
    return {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
}

struct CopyCase {
    const char* name;
    std::array<Vector2, 4> window;
    SDL_FPoint at0, at2;  // texture coordinates at corners 0 and 2 (y down: the bottom is 1)
    bool upright;
    SDL_Rect target, source;
    int flip;
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class UprightCopyCases : public testing::TestWithParam<CopyCase> {};

TEST_P(UprightCopyCases, CoversThePixelsAndTexelsItShows) {
    const CopyCase& c = GetParam();
    // A 40 × 20 texture.
    std::optional<UprightCopy> copy = UprightCopyOf(c.window, c.at0, c.at2, 40, 20);
    ASSERT_EQ(copy.has_value(), c.upright);
    if (!copy) return;
    auto rect = [](const SDL_Rect& r) { return std::tuple{r.x, r.y, r.w, r.h}; };
    EXPECT_EQ(rect(copy->target), rect(c.target));
    EXPECT_EQ(rect(copy->source), rect(c.source));
    EXPECT_EQ(static_cast<int>(copy->flip), c.flip);
}

constexpr SDL_FPoint kBottomLeft{0, 1}, kTopRight{1, 0};

INSTANTIATE_TEST_SUITE_P(
    Quads, UprightCopyCases,
    testing::Values(
        CopyCase{"wholePicture", Quad(10, 30, 50, 10), kBottomLeft, kTopRight, true, {10, 10, 40, 20}, {0, 0, 40, 20},
                 SDL_FLIP_NONE},
        // A pixel is covered when its centre is: 10.4 reaches the centre of pixel 10, 10.6 does not.
        CopyCase{"fractionalEdgesByPixelCentres", Quad(10.6f, 30.4f, 50.4f, 9.6f), kBottomLeft, kTopRight, true,
                 {11, 10, 39, 20}, {0, 0, 40, 20}, SDL_FLIP_NONE},
        CopyCase{"mirroredQuad", Quad(50, 30, 10, 10), kBottomLeft, kTopRight, true, {10, 10, 40, 20}, {0, 0, 40, 20},
                 SDL_FLIP_HORIZONTAL},
        CopyCase{"upsideDownQuad", Quad(10, 10, 50, 30), kBottomLeft, kTopRight, true, {10, 10, 40, 20}, {0, 0, 40, 20},
                 SDL_FLIP_VERTICAL},
        CopyCase{"turnedHalfwayRoundIsBothFlips", Quad(50, 10, 10, 30), kBottomLeft, kTopRight, true, {10, 10, 40, 20},
                 {0, 0, 40, 20}, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
        CopyCase{"mirroredTexturePartFlipsBack", Quad(50, 30, 10, 10), {1, 1}, {0, 0}, true, {10, 10, 40, 20},
                 {0, 0, 40, 20}, SDL_FLIP_NONE},
        // The right half's upper half: texels 20..40 across, 0..10 down.
        CopyCase{"partOfTheTexture", Quad(0, 10, 20, 0), {0.5f, 0.5f}, kTopRight, true, {0, 0, 20, 10}, {20, 0, 20, 10},
                 SDL_FLIP_NONE},
        // A sliver of a texture still samples one texel, and never past the texture's edge.
        CopyCase{"sliverOfTheTextureIsOneTexel", Quad(0, 10, 5, 0), {1, 1}, {1, 0}, true, {0, 0, 5, 10}, {39, 0, 1, 20},
                 SDL_FLIP_NONE},
        CopyCase{"tooThinForAnyPixelCentre", Quad(10.6f, 30, 11.4f, 10), kBottomLeft, kTopRight, true, {11, 10, 0, 20},
                 {0, 0, 40, 20}, SDL_FLIP_NONE},
        CopyCase{"turnedAQuarter", {Vector2{10, 30}, Vector2{10, 10}, Vector2{30, 10}, Vector2{30, 30}}, kBottomLeft,
                 kTopRight, false, {}, {}, 0},
        CopyCase{"turnedALittle", {Vector2{10, 30}, Vector2{50, 30.5f}, Vector2{50, 10.5f}, Vector2{10, 10}},
                 kBottomLeft, kTopRight, false, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

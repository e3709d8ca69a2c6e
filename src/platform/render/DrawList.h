// What one frame shows, in paint order (back to front), for a front end to draw: each camera's
// clear and world sprites, projected through it into its viewport, then the UI in screen space.
// Every position is in screen pixels with the origin at the bottom-left corner and y up.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EnumRange.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/render/Sprite.h"

namespace engine {

// Clear fills its rectangle (corners 0 and 2) with its colour, replacing what is there.
enum class DrawKind { Sprite, Image, Text, Clear };

// How an image covers its rectangle.
enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
constexpr EnumRange EnumRangeOf(ImageType) { return {0, 3}; }
constexpr EnumRange EnumRangeOf(FillMethod) { return {0, 4}; }
constexpr EnumRange EnumRangeOf(TextAnchor) { return {0, 8}; }

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    // For images and sprites; an image without one is a flat colour.
    std::shared_ptr<const Sprite> sprite;
    // The quad: corner i shows texture corner i of uv (bottom-left, bottom-right, top-right,
    // top-left), so a mirrored sprite arrives as a mirrored quad.
    std::array<Vector2, 4> corners{};
    // Part of the sprite's rect shown, 0..1 from its bottom-left; a horizontal or vertical fill
    // has already been applied to both corners and uv.
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    // Tint with every canvas group's alpha multiplied in.
    Color color = Color::White();

    ImageType imageType = ImageType::Simple;
    // Left for the front end only with a radial fill.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    std::string text;
    std::string font;    // resource path; empty for the front end's default
    float fontSize = 0;  // pixels on screen
    TextAnchor alignment = TextAnchor::UpperLeft;

    // Nothing of the item shows outside `clip` (screen pixels) when `clipped`: a camera's
    // viewport, a UI mask.
    bool clipped = false;
    Rect clip;

    // Instance id of the component that made the item (for debugging and screenshot tools).
    int sourceId = 0;
    // World depth of a sprite (distance in front of the camera); 0 for UI.
    float depth = 0;
};

struct DrawList {
    int screenWidth = 0, screenHeight = 0;
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawItem> items;

    void Clear() { items.clear(); }
};

}  // namespace engine

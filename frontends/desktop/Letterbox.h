// Where the portrait canvas sits in the window: the largest rectangle of the canvas's shape,
// centred, with bars on the other sides; and the mapping of window pixels to screen pixels.
#pragma once

#include "platform/core/Math.h"

namespace crossroads::desktop {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // window pixels, origin top-left
    bool operator==(const PixelRect&) const = default;
};

class Letterbox {
public:
    static constexpr int kCanvasWidth = 1080;
    static constexpr int kCanvasHeight = 1920;

    // `outputWidth` × `outputHeight`: the renderer's size in real pixels (a high-density display
    // has more of them than the window has points).
    static Letterbox Fit(int outputWidth, int outputHeight, int canvasWidth = kCanvasWidth,
                         int canvasHeight = kCanvasHeight);

    // The game's screen: never smaller than one pixel, so the engine's screen size stays valid
    // while a window is minimised to nothing.
    const PixelRect& viewport() const { return viewport_; }
    int screenWidth() const { return viewport_.w; }
    int screenHeight() const { return viewport_.h; }

    // A window pixel (origin top-left, y down) as a screen pixel (origin bottom-left, y up).
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    // A screen pixel back into the window, for drawing.
    engine::Vector2 ToWindow(engine::Vector2 screen) const;
    bool Contains(float windowX, float windowY) const;

private:
    PixelRect viewport_;
};

}  // namespace crossroads::desktop

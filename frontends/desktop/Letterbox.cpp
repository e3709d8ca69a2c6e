/*
 * Fits a canvas shape into the output and converts points between the window's top-left origin and
 * the screen's bottom-left one, both relative to the viewport that Fit computes.
 */
#include "Letterbox.h"

#include <algorithm>
#include <cmath>

namespace crossroads::desktop {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int canvasWidth, int canvasHeight) {
    Letterbox box;
    int ow = std::max(outputWidth, 1), oh = std::max(outputHeight, 1);
    // Compare in 64 bits: ow * canvasHeight overflows int for very wide outputs.
    if (static_cast<long long>(ow) * canvasHeight > static_cast<long long>(oh) * canvasWidth) {
        // The output is too wide, so height decides: 1920x1080 with the default canvas gives
        // 607.5, rounded to 608, and bars of 656 on each side.
        int w = static_cast<int>(std::lround(static_cast<double>(oh) * canvasWidth / canvasHeight));
        box.viewport_ = {(ow - w) / 2, 0, std::max(w, 1), oh};
    } else {
        int h = static_cast<int>(std::lround(static_cast<double>(ow) * canvasHeight / canvasWidth));
        box.viewport_ = {0, (oh - h) / 2, ow, std::max(h, 1)};
    }
    return box;
}

// Nothing is clamped: a point in the left bar gets a negative x, so callers needing a canvas point
// check Contains first.
engine::Vector2 Letterbox::ToScreen(float windowX, float windowY) const {
    return {windowX - static_cast<float>(viewport_.x),
            static_cast<float>(viewport_.h) - (windowY - static_cast<float>(viewport_.y))};
}

engine::Vector2 Letterbox::ToWindow(engine::Vector2 screen) const {
    return {screen.x + static_cast<float>(viewport_.x),
            static_cast<float>(viewport_.y) + static_cast<float>(viewport_.h) - screen.y};
}

// The right and bottom edges are excluded, so a viewport at x 656 of width 608 holds 656 but not
// 1264.
bool Letterbox::Contains(float windowX, float windowY) const {
    return windowX >= static_cast<float>(viewport_.x) && windowX < static_cast<float>(viewport_.x + viewport_.w) &&
           windowY >= static_cast<float>(viewport_.y) && windowY < static_cast<float>(viewport_.y + viewport_.h);
}

}  // namespace crossroads::desktop

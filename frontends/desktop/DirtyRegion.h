// Where the canvas must be drawn again: the window pixels over which this frame's draw list
// differs from the last one drawn (an item moved, changed or came or went), so that a renderer
// keeping the last picture redraws only those.
#pragma once

#include <SDL_rect.h>

#include <optional>
#include <vector>

#include "Letterbox.h"
#include "platform/render/DrawList.h"

namespace crossroads::desktop {

class DirtyRegion {
public:
    // The rectangle to draw again for `list` (the whole canvas the first time, after Reset, and
    // when the canvas or the clear colour change; nullopt when nothing changed), and `list`
    // remembered as drawn.
    std::optional<SDL_Rect> Update(const engine::DrawList& list, const Letterbox& box);
    // The kept picture is lost: everything is drawn again.
    void Reset() {
        drawn_ = false;
        pending_.reset();
    }
    // The item's pixels are drawn again at the next Update whether it changes or not (its
    // picture is held otherwise now).
    void DrawAgain(const engine::DrawItem& item, const Letterbox& box);

private:
    std::vector<engine::DrawItem> last_;
    PixelRect viewport_;
    engine::Color clear_;
    std::optional<SDL_Rect> pending_;
    bool drawn_ = false;
};

// Whether two items draw the same pixels (the same picture, place, colour, text and clip).
bool SameLook(const engine::DrawItem& a, const engine::DrawItem& b);

}  // namespace crossroads::desktop

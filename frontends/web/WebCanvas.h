// Hands each frame's draw list to the page's script (crossroads-page.js), which replays it on a
// Canvas 2D: positions already in the canvas's pixels, y down, so the script only draws.
#pragma once

#include <vector>

#include "Letterbox.h"
#include "platform/render/DrawList.h"

namespace crossroads::web {

class WebCanvas {
public:
    // The canvas's backing size in real pixels (its CSS size times the device pixel ratio).
    static void CanvasSize(int& width, int& height);

    void Begin(const engine::DrawList& list, const desktop::Letterbox& box);
    void Items(const std::vector<engine::DrawItem>& items, const desktop::Letterbox& box);
    void End();

private:
    void Item(const engine::DrawItem& item, const desktop::Letterbox& box);
};

}  // namespace crossroads::web

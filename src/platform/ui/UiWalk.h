// One walk over every canvas in paint order, laying out rect transforms from the root down and
// visiting each drawable graphic with what the canvases and groups above it say.
#pragma once

#include <functional>

namespace engine {

class Graphic;
class World;

struct GraphicVisit {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the canvas it is drawn with
    int depth = 0;         // paint order over all canvases, before sorting by sortingOrder
    float alpha = 1;       // product of the canvas groups above it
    bool blocksRaycasts = true;
};

// `visit` may be empty: then the walk only lays the UI out.
void WalkUi(const World& world, const std::function<void(const GraphicVisit&)>& visit);

}  // namespace engine

// One walk over every canvas in paint order, laying out rect transforms from the root down and
// visiting each drawable graphic with what the canvases and groups above it say.
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Graphic;
class World;

// A world placement (rotation and scale in the columns, then translation), carried down the
// walk so that no object climbs its parents again.
struct UiMatrix {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t{};
    Vector3 Apply(Vector3 p) const { return c0 * p.x + c1 * p.y + c2 * p.z + t; }
    // This placement followed by a local position, rotation and scale.
    UiMatrix Then(Vector3 position, Quaternion rotation, Vector3 scale) const;
    // Whether a screen point falls inside `rect` of the local plane z = 0.
    bool Covers(const Rect& rect, Vector2 screen) const;
};

struct GraphicVisit {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the canvas it is drawn with
    int depth = 0;         // paint order over all canvases, before sorting by sortingOrder
    float alpha = 1;       // product of the canvas groups above it
    bool blocksRaycasts = true;
    UiMatrix world;  // of the graphic's object
    Rect rect;       // its rectangle around the pivot
    // The masks above it: nothing of it shows, or takes the pointer, outside `clip` (screen
    // pixels) when `clipped`.
    bool clipped = false;
    Rect clip;
};

// `visit` may be empty: then the walk only lays the UI out.
void WalkUi(const World& world, const std::function<void(const GraphicVisit&)>& visit);

}  // namespace engine

/*
 * Walks the loaded scenes depth first and hands each enabled graphic under an active canvas to a
 * visitor, with its order, alpha, placement and clip. Walker::Find looks for the topmost canvases,
 * and from there Inside recurses. What a parent settles travels down in a Level, copied for each
 * child so that siblings cannot affect one another. Layout runs in the same pass, parents first,
 * because a child's size depends on its parent's.
 */
#include "platform/ui/UiWalk.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiIndex.h"

namespace engine {

// Places a child's local position, rotation and scale inside this matrix. r0, r1 and r2 are the
// columns of the rotation matrix of q, which must have unit length. Keeping whole columns
// preserves the shear of a rotated child under an unevenly scaled parent, which a single scale
// vector would lose.
UiMatrix UiMatrix::Then(Vector3 p, Quaternion q, Vector3 s) const {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Vector3 r0{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    Vector3 r1{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    Vector3 r2{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    auto apply = [this](Vector3 v) { return c0 * v.x + c1 * v.y + c2 * v.z; };
    return {apply(r0 * s.x), apply(r1 * s.y), apply(r2 * s.z), Apply(p)};
}

bool UiMatrix::Covers(const Rect& rect, Vector2 screen) const {
    // Solve screen = t + a * c0 + b * c1 in the screen plane.
    float det = c0.x * c1.y - c1.x * c0.y;
    if (std::fabs(det) < 1e-12f) return false;  // seen edge-on
    float dx = screen.x - t.x, dy = screen.y - t.y;
    // Cramer's rule. With t = (100, 50), c0 = (2, 0) and c1 = (0, 2), the screen point (110, 60)
    // gives det = 4 and a = b = 5, in local units.
    float a = (dx * c1.y - c1.x * dy) / det;
    float b = (c0.x * dy - dx * c0.y) / det;
    return rect.Contains({a, b});
}

namespace {

RectTransform* AsRect(Transform& t) {
    // The exact-type test is cheap; a class derived from RectTransform still counts.
    if (typeid(t) == typeid(RectTransform)) return static_cast<RectTransform*>(&t);
    return dynamic_cast<RectTransform*>(&t);
}

// What an object inherits from those above it. The defaults suit a root canvas: opaque, unclipped
// and with no parent rectangle.
struct Level {
    int order = 0;
    float alpha = 1;
    bool blocks = true;
    const RectTransform* rect = nullptr;  // the parent's, when it is one
    Vector2 size;                         // the parent's rectangle size
    UiMatrix world;                       // the parent's placement
    bool clipped = false;                 // the masks above, as one screen rectangle
    Rect clip;
};

// The screen box around a rectangle of a placement's local plane.
Rect ScreenBox(const UiMatrix& world, const Rect& r) {
    // Once rotated, any corner may be the outermost. A 100 by 100 square turned 45 degrees gets a
    // box about 141 wide, so a turned mask clips to more than its own shape.
    Vector3 corners[4] = {world.Apply({r.xMin(), r.yMin(), 0}), world.Apply({r.xMax(), r.yMin(), 0}),
                          world.Apply({r.xMax(), r.yMax(), 0}), world.Apply({r.xMin(), r.yMax(), 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

class Walker {
public:
    explicit Walker(const std::function<void(const GraphicVisit&)>& visit) : visit_(visit) {}

    // Outside any canvas: look for root canvases.
    void Find(GameObject& go) {
        if (!go.activeInHierarchy()) return;
        if (const UiParts* parts = UiIndex::Find(go); parts && !parts->canvases.empty()) {
            for (Canvas* c : parts->canvases) {
                if (!c->enabled()) continue;
                // Fitted first, since Inside goes on to read this object's size and local
                // placement.
                c->FitToScreen();
                Level top;
                top.order = c->sortingOrder;
                Transform* up = go.transform().parent();
                // Starts from the parent's world placement, not the canvas's own, because Inside
                // applies the canvas's local placement itself.
                if (up) top.world = UiMatrix{}.Then(up->position(), up->rotation(), up->lossyScale());
                Inside(go, top);
                return;
            }
            return;  // a canvas switched off hides everything it holds
        }
        for (const auto& child : go.children()) Find(*child);
    }

private:
    void Inside(GameObject& go, Level level) {
        if (!go.activeInHierarchy()) return;
        const UiParts* parts = UiIndex::Find(go);
        if (parts) {
            if (!parts->canvases.empty()) {
                Canvas* on = nullptr;
                for (Canvas* c : parts->canvases)
                    if (c->enabled()) {
                        on = c;
                        break;
                    }
                // A canvas switched off hides everything it holds.
                if (!on) return;
                // Without overrideSorting a nested canvas keeps the order of the one around it.
                if (on->overrideSorting) level.order = on->sortingOrder;
            }
            for (CanvasGroup* g : parts->groups) {
                if (!g->enabled()) continue;
                if (g->ignoreParentGroups) {
                    level.alpha = g->alpha;
                    level.blocks = g->blocksRaycasts;
                } else {
                    // Groups multiply: 0.5 inside 0.5 shows at 0.25. One that ignores its parents
                    // starts afresh from its own values.
                    level.alpha *= g->alpha;
                    level.blocks = level.blocks && g->blocksRaycasts;
                }
            }
        }
        Transform& t = go.transform();
        RectTransform* rt = AsRect(t);
        Vector2 size;
        if (rt) {
            // Layout comes before the local position is read for world below, so the matrix
            // includes what it sets. With no parent rectangle, sizeDelta alone is the size.
            if (level.rect) rt->LayoutIn(level.size, level.rect->pivot());
            size = level.rect ? rt->SizeIn(level.size) : rt->sizeDelta();
        }
        UiMatrix world = level.world.Then(t.localPosition(), t.localRotation(), t.localScale());
        Rect rect;
        // The pivot is the local origin: a 200 by 100 rectangle with pivot (0.5, 1) starts at
        // (-100, -100) and hangs below it.
        if (rt) rect = {-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
        // With an empty visit function the walk still does its layout.
        if (visit_ && parts && rt) {
            for (Graphic* g : parts->graphics)
                if (g->enabled() && !g->destroyPending())
                    visit_(GraphicVisit{g, level.order, depth_++, level.alpha, level.blocks, world, rect, level.clipped,
                                        level.clip});
        }
        // Masks change only this copy, so graphics on the mask's own object, visited above, are
        // not clipped by it.
        Level next = level;
        if (parts && rt)
            for (RectMask2D* m : parts->masks)
                if (m->enabled()) {
                    Rect box = ScreenBox(world, rect);
                    // A mask inside a mask can only narrow the visible area.
                    next.clip = level.clipped ? level.clip.Intersect(box) : box;
                    next.clipped = true;
                    break;
                }
        // Null below a plain transform, so a rectangle under it is sized as if it had no parent.
        next.rect = rt;
        next.size = size;
        next.world = world;
        for (const auto& child : go.children()) Inside(*child, next);
    }

    const std::function<void(const GraphicVisit&)>& visit_;
    int depth_ = 0;
};

}  // namespace

void WalkUi(const World& world, const std::function<void(const GraphicVisit&)>& visit) {
    // One walker serves all the scenes, so depth_ keeps rising from one to the next and no two
    // graphics share a value.
    Walker walker(visit);
    for (const auto& scene : world.scenes()) {
        if (!scene->isLoaded()) continue;
        for (const auto& root : scene->roots())
            if (!root->destroyPending()) walker.Find(*root);
    }
}

}  // namespace engine

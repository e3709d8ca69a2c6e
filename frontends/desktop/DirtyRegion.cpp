/*
 * Works out the one rectangle of window pixels that a renderer keeping its last picture has to
 * draw again. Update compares the new draw list with the remembered one, position by position, and
 * joins the old and new places of the items that differ; DrawAgain adds places that the next
 * Update includes even without a change. Update also remembers the list as drawn, so its caller
 * has to draw the returned region before calling it again.
 */
#include "DirtyRegion.h"

#include <algorithm>
#include <cmath>

namespace crossroads::desktop {
namespace {

// The window pixels an item can touch inside the canvas, a pixel wider on every side for
// filtering and rounding; empty when none.
SDL_Rect TouchedBy(const engine::DrawItem& item, const Letterbox& box) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const engine::Vector2& corner : item.corners) {
        engine::Vector2 p = box.ToWindow(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const PixelRect& vp = box.viewport();
    // Clamped first, so that an item far off the canvas cannot overflow an int.
    auto clamp = [](float v, int lo, int hi) { return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi))); };
    // Edges at 10.4 and 20.2 become 9 and 22. An item wholly left of the canvas has both edges
    // clamped to vp.x, which leaves a width of zero.
    int left = clamp(std::floor(x0) - 1, vp.x, vp.x + vp.w), right = clamp(std::ceil(x1) + 1, vp.x, vp.x + vp.w);
    int top = clamp(std::floor(y0) - 1, vp.y, vp.y + vp.h), bottom = clamp(std::ceil(y1) + 1, vp.y, vp.y + vp.h);
    if (item.clipped) {
        engine::Vector2 a = box.ToWindow({item.clip.xMin(), item.clip.yMax()});
        engine::Vector2 b = box.ToWindow({item.clip.xMax(), item.clip.yMin()});
        left = std::max(left, clamp(std::floor(a.x) - 1, vp.x, vp.x + vp.w));
        top = std::max(top, clamp(std::floor(a.y) - 1, vp.y, vp.y + vp.h));
        right = std::min(right, clamp(std::ceil(b.x) + 1, vp.x, vp.x + vp.w));
        bottom = std::min(bottom, clamp(std::ceil(b.y) + 1, vp.y, vp.y + vp.h));
    }
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Joins r to the region as one bounding rectangle, so two far corners also take in what lies
// between them. Empty rectangles are left out.
void Grow(std::optional<SDL_Rect>& region, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (!region) {
        region = r;
        return;
    }
    SDL_Rect joined;
    SDL_UnionRect(&*region, &r, &joined);
    region = joined;
}

}  // namespace

bool SameLook(const engine::DrawItem& a, const engine::DrawItem& b) {
    return a.kind == b.kind && a.sprite == b.sprite && a.corners == b.corners && a.uvMin == b.uvMin &&
           a.uvMax == b.uvMax && a.color == b.color && a.imageType == b.imageType && a.fillMethod == b.fillMethod &&
           a.fillAmount == b.fillAmount && a.fillOrigin == b.fillOrigin && a.fillClockwise == b.fillClockwise &&
           a.text == b.text && a.font == b.font && a.fontSize == b.fontSize && a.alignment == b.alignment &&
           a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

void DirtyRegion::DrawAgain(const engine::DrawItem& item, const Letterbox& box) { Grow(pending_, TouchedBy(item, box)); }

std::optional<SDL_Rect> DirtyRegion::Update(const engine::DrawList& list, const Letterbox& box) {
    const PixelRect& vp = box.viewport();
    // Places asked for by DrawAgain count for this one update, even when the two lists are equal.
    std::optional<SDL_Rect> region = pending_;
    pending_.reset();
    if (!drawn_ || !(viewport_ == vp) || !(clear_ == list.clearColor)) {
        region = SDL_Rect{vp.x, vp.y, vp.w, vp.h};
    } else {
        const auto& now = list.items;
        std::size_t common = std::min(now.size(), last_.size());
        for (std::size_t i = 0; i < common; ++i)
            if (!SameLook(now[i], last_[i])) {
                // The old place is drawn to uncover what was behind the item, the new one to show
                // it. An item inserted at the front shifts the rest, so later positions may differ
                // too.
                Grow(region, TouchedBy(last_[i], box));
                Grow(region, TouchedBy(now[i], box));
            }
        for (std::size_t i = common; i < now.size(); ++i) Grow(region, TouchedBy(now[i], box));
        for (std::size_t i = common; i < last_.size(); ++i) Grow(region, TouchedBy(last_[i], box));
    }
    // Assigned element by element, so the kept items' texts reuse their storage.
    last_.resize(list.items.size());
    std::copy(list.items.begin(), list.items.end(), last_.begin());
    viewport_ = vp;
    clear_ = list.clearColor;
    drawn_ = true;
    return region;
}

}  // namespace crossroads::desktop

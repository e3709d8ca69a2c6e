/*
 * Derives localPosition from anchors, pivot, size and offset, and notices when something else has
 * moved the object. Setters mark the rectangle dirty and, on a live object, lay it out at once.
 * Layout hands the parent's size and pivot to LayoutIn, which writes the position and remembers it
 * in applied_; a later difference between the two is an outside move, added to anchored_. Layout
 * does not update ancestors, so GetWorldCorners goes through LayoutChain first.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::rectParent() const {
    GameObject* p = gameObject().parent();
    return p ? dynamic_cast<RectTransform*>(&p->transform()) : nullptr;
}

bool RectTransform::Live() const { return gameObject().IsLive(); }

void RectTransform::Changed() {
    dirty_ = true;
    // Detached trees (being loaded) wait for their parents; live ones answer at once.
    if (Live()) Layout();
}

// While dirty, localPosition does not yet reflect anchored_, so the stored offset is the answer.
// Otherwise a pending outside move counts: offset 10, laid out at x 50 and since moved to 60,
// reads as 20.
Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = localPosition();
    if (dirty_) return anchored_;
    return anchored_ + Vector2{lp.x - applied_.x, lp.y - applied_.y};
}

void RectTransform::SetAnchorMin(Vector2 v) { anchorMin_ = v; Changed(); }
void RectTransform::SetAnchorMax(Vector2 v) { anchorMax_ = v; Changed(); }
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; Changed(); }
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; Changed(); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // A move made through the transform since the last layout is superseded, not added.
    Vector3 lp = localPosition();
    applied_ = {lp.x, lp.y};
    anchored_ = v;
    Changed();
}

// Computed up the parents on each call, so it needs no prior layout. Anchors 0 to 1 in a parent
// 800 wide with sizeDelta -20 give 780.
Vector2 RectTransform::size() const {
    const RectTransform* p = rectParent();
    if (!p) return sizeDelta_;
    Vector2 ps = p->size();
    return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::Layout() {
    if (const RectTransform* p = rectParent()) {
        LayoutIn(p->size(), p->pivot());
        return;
    }
    // Nothing to anchor to: the transform places it.
    Vector3 lp = localPosition();
    // A dirty rectangle skips this, since its difference from applied_ may not be a move.
    if (!dirty_ && (lp.x != applied_.x || lp.y != applied_.y))
        anchored_ = anchored_ + Vector2{lp.x - applied_.x, lp.y - applied_.y};
    dirty_ = false;
    applied_ = {lp.x, lp.y};
}

void RectTransform::LayoutIn(Vector2 ps, Vector2 pp) {
    Vector3 lp = localPosition();
    if (!dirty_ && (lp.x != applied_.x || lp.y != applied_.y))
        anchored_ = anchored_ + Vector2{lp.x - applied_.x, lp.y - applied_.y};
    dirty_ = false;
    // The anchor box is measured from the parent's pivot, the origin of the child's localPosition.
    // A parent 800 wide with pivot 0.5 and anchors 0 to 1 gives -400 to 400; a child pivot of 0.5
    // and offset 10 then land at x = 10.
    float boxMinX = (anchorMin_.x - pp.x) * ps.x, boxMaxX = (anchorMax_.x - pp.x) * ps.x;
    float boxMinY = (anchorMin_.y - pp.y) * ps.y, boxMaxY = (anchorMax_.y - pp.y) * ps.y;
    Vector2 at{boxMinX + (boxMaxX - boxMinX) * pivot_.x + anchored_.x, boxMinY + (boxMaxY - boxMinY) * pivot_.y + anchored_.y};
    SetLocalPosition({at.x, at.y, lp.z});
    // Must match what was just written, or the next layout would take this placement for an
    // outside move and add it to the offset.
    applied_ = at;
}

void RectTransform::LayoutChain() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->rectParent()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Layout();
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) {
    LayoutChain();
    Rect r = rect();
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = TransformPoint({r.xMax(), r.yMin(), 0});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = TransformPoint({r.xMin(), r.yMax(), 0});
}

Rect RectTransform::ScreenRect() {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or negative scale can put any corner at an extreme, so all four are compared.
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    Vector3 local = InverseTransformPoint({p.x, p.y, 0});
    return rect().Contains({local.x, local.y});
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        anchored_ = r->anchored_;
        sizeDelta_ = r->sizeDelta_;
    }
    // applied_ is not copied, so the next layout must place the object from anchored_ rather than
    // read the copied position as a move.
    dirty_ = true;
}

RectTransform& EnsureRectTransform(GameObject& go) {
    if (auto* r = dynamic_cast<RectTransform*>(&go.transform())) return *r;
    go.ReplaceTransform(std::make_unique<RectTransform>());
    return static_cast<RectTransform&>(go.transform());
}

}  // namespace engine

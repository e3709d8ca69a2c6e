// A transform placed in its parent's rectangle by anchors, a pivot, an offset and a size. Under
// a screen-space canvas, world coordinates are screen pixels (origin bottom-left).
//
// anchoredPosition is the source of truth for x and y: layout turns it into localPosition. A
// change made through the plain transform (a tween moving localPosition or position) is taken
// back into anchoredPosition at the next layout, so both ways of moving a UI element hold.
#pragma once

#include "platform/core/Rect.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {

class RectTransform : public Transform {
public:
    static void Describe(Fields<RectTransform>& f) {
        DescribeTransform(f);
        f.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
        f.Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
        f.Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
        f.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
        f.Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    // Offset of the pivot from the anchors' reference point, in the parent's units.
    Vector2 anchoredPosition() const;
    // Size beyond the anchors' span (the whole size when both anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Both anchors at once, as presets do.
    void SetAnchors(Vector2 min, Vector2 max);

    // The rectangle's size in its own units.
    Vector2 size() const;
    // The rectangle around the pivot, in local units.
    Rect rect() const;
    // Lays out the chain from the root down first, so the answer is current.
    void GetWorldCorners(Vector3 (&corners)[4]);
    // The screen rectangle it covers (its world box under a screen-space canvas).
    Rect ScreenRect();
    // Turns anchoredPosition into localPosition (parents must be laid out already).
    void Layout();
    // The same, told the parent's size and pivot (for walks that carry them down).
    void LayoutIn(Vector2 parentSize, Vector2 parentPivot);
    Vector2 SizeIn(Vector2 parentSize) const {
        return {(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
                (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
    }
    // Lays out every rect transform from the root down to this one.
    void LayoutChain();
    // Whether a screen point lies inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vector2 p) const;

    void CopyFrom(const Transform& other) override;
    RectTransform* rectParent() const;

private:
    bool Live() const;
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchored_{}, sizeDelta_{100, 100};
    // localPosition x, y as layout last wrote them, to notice moves made around it.
    Vector2 applied_{};
    bool dirty_ = true;
};

// The object's RectTransform, put in place of its plain transform when it has none.
RectTransform& EnsureRectTransform(GameObject& go);

}  // namespace engine

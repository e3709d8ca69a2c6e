/*
 * Turns an image into a single textured quad. AppendDraw starts from the whole rectangle and
 * picture, shrinks the quad to the sprite's proportions if asked, then cuts quad and texture range
 * together for straight fills. The corners are transformed last, so the cuts follow rotation and
 * scale.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    float unit = sprite->pixelsPerUnit() / 100.0f;
    RectTransform& rt = rectTransform();
    // With both anchors together, sizeDelta is the whole size. A sprite 200 pixels wide at 50
    // pixels per unit becomes 400 wide.
    rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
    rt.SetSizeDelta({sprite->rect().width / unit, sprite->rect().height / unit});
}

void Image::AppendDraw(DrawList& list, float alpha) {
    DrawItem item;
    item.kind = DrawKind::Image;
    item.sprite = sprite;
    item.color = DrawnColor(alpha);
    item.imageType = type;
    item.fillMethod = fillMethod;
    item.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    item.fillOrigin = fillOrigin;
    item.fillClockwise = fillClockwise;
    item.sourceId = GetInstanceID();

    RectTransform& rt = rectTransform();
    // Ancestors must be laid out before TransformPoint is used below, or the corners would come
    // from old positions.
    rt.LayoutChain();
    Rect r = rt.rect();
    // The drawn part of the rectangle and of the picture, in local units and 0..1.
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (preserveAspect && sprite && sprite->rect().width > 0 && sprite->rect().height > 0 && r.width > 0 && r.height > 0) {
        float want = sprite->rect().width / sprite->rect().height;
        // A square sprite in a 300 by 100 rectangle is limited by height: it is drawn 100 wide,
        // centred.
        if (r.width / r.height > want) {
            float w = r.height * want;
            x0 = r.center().x - w * 0.5f, x1 = x0 + w;
        } else {
            float h = r.width / want;
            y0 = r.center().y - h * 0.5f, y1 = y0 + h;
        }
    }
    if (type == ImageType::Filled) {
        float a = item.fillAmount;
        if (a <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            // At 0.25 from the right, the last quarter of the quad shows u from 0.75 to 1.
            if (fillOrigin == 1) x0 = x1 - (x1 - x0) * a, u0 = 1 - a;
            else x1 = x0 + (x1 - x0) * a, u1 = a;
            // The quad is already cut, so the amount becomes 1 to avoid a second cut; other fill
            // methods keep theirs.
            item.fillAmount = 1;
        } else if (fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1) y0 = y1 - (y1 - y0) * a, v0 = 1 - a;
            else y1 = y0 + (y1 - y0) * a, v1 = a;
            item.fillAmount = 1;
        }
    }
    Vector3 c[4] = {rt.TransformPoint({x0, y0, 0}), rt.TransformPoint({x1, y0, 0}), rt.TransformPoint({x1, y1, 0}),
                    rt.TransformPoint({x0, y1, 0})};
    for (std::size_t i = 0; i < 4; ++i) item.corners[i] = {c[i].x, c[i].y};
    item.uvMin = {u0, v0};
    item.uvMax = {u1, v1};
    list.items.push_back(std::move(item));
}

}  // namespace engine

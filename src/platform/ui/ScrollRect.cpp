#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {
namespace {

// How far content dragged `over` past the bounds of a view of `viewSize` goes: it follows the
// finger less and less, never more than the view's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that arrives in about `smoothTime`; `velocity`
// carries from call to call.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform& ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.get()) return *v;
    return EnsureRectTransform(gameObject());
}

Vector2 ScrollRect::ToContentUnits(Vector2 screen) const {
    RectTransform* c = content.get();
    Transform* parent = c ? c->parent() : nullptr;
    Vector3 scale = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    return {scale.x != 0 ? screen.x / scale.x : 0, scale.y != 0 ? screen.y / scale.y : 0};
}

void ScrollRect::RefreshContentLayout() {
    if (RectTransform* c = content.get()) LayoutGroup::Refresh(c->gameObject());
}

Vector2 ScrollRect::OffsetFor(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c || movementType == ScrollMovementType::Unrestricted) return {};
    Rect view = ViewRect().ScreenRect();
    Rect box = c->ScreenRect();
    // Content smaller than the view counts as the view's size, grown about its pivot, so a
    // short list stays at its top (or whichever side its pivot names).
    for (int axis = 0; axis < 2; ++axis) {
        float& from = axis == 0 ? box.x : box.y;
        float& size = axis == 0 ? box.width : box.height;
        float viewSize = axis == 0 ? view.width : view.height;
        float pivot = axis == 0 ? c->pivot().x : c->pivot().y;
        if (float excess = viewSize - size; excess > 0) {
            from -= excess * pivot;
            size = viewSize;
        }
    }
    // delta is in content units; the boxes are screen pixels.
    Vector2 perPixel = ToContentUnits({1, 1});
    Vector2 screenShift{perPixel.x != 0 ? delta.x / perPixel.x : 0, perPixel.y != 0 ? delta.y / perPixel.y : 0};
    float xMin = box.xMin() + screenShift.x, xMax = box.xMax() + screenShift.x;
    float yMin = box.yMin() + screenShift.y, yMax = box.yMax() + screenShift.y;
    Vector2 offset;
    if (horizontal) {
        if (xMin > view.xMin()) offset.x = view.xMin() - xMin;
        else if (xMax < view.xMax()) offset.x = view.xMax() - xMax;
    }
    if (vertical) {
        if (yMax < view.yMax()) offset.y = view.yMax() - yMax;
        else if (yMin > view.yMin()) offset.y = view.yMin() - yMin;
    }
    return ToContentUnits(offset);
}

float ScrollRect::NormalizedPosition(int axis) {
    RectTransform* c = content.get();
    if (!c) return 0;
    RefreshContentLayout();
    Rect view = ViewRect().ScreenRect(), box = c->ScreenRect();
    float viewMin = axis == 0 ? view.xMin() : view.yMin(), boxMin = axis == 0 ? box.xMin() : box.yMin();
    float hidden = axis == 0 ? box.width - view.width : box.height - view.height;
    // Content no larger than the view: at one end or the other, by which side it is past.
    if (hidden <= 0) return viewMin > boxMin ? 1.0f : 0.0f;
    return (viewMin - boxMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content.get();
    if (!c) return;
    RefreshContentLayout();
    Rect view = ViewRect().ScreenRect(), box = c->ScreenRect();
    float hidden = axis == 0 ? box.width - view.width : box.height - view.height;
    float boxMin = axis == 0 ? box.xMin() : box.yMin();
    float wantedMin = (axis == 0 ? view.xMin() : view.yMin()) - std::max(0.0f, hidden) * value;
    Vector2 screenShift = axis == 0 ? Vector2{wantedMin - boxMin, 0} : Vector2{0, wantedMin - boxMin};
    Vector2 position = c->anchoredPosition() + ToContentUnits(screenShift);
    // Set straight, whichever axes the view scrolls along.
    if (position != c->anchoredPosition()) c->SetAnchoredPosition(position);
    velocity_ = {};
    previousPosition_ = position;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A finger on a gliding list holds it still.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    RefreshContentLayout();
    // From where the finger went down: the content keeps under it, the drag threshold included.
    pointerStart_ = data.pressPosition;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    Vector2 position = contentStart_ + ToContentUnits(data.position - pointerStart_);
    Vector2 offset = OffsetFor(position - c->anchoredPosition());
    position = position + offset;
    // Elastic lets the finger pull the content past the bound, less and less the farther.
    if (movementType == ScrollMovementType::Elastic) {
        Vector2 view = ToContentUnits({ViewRect().ScreenRect().width, ViewRect().ScreenRect().height});
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    RefreshContentLayout();
    // The wheel turned away from the player shows what lies above: the content moves down.
    Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // A list that scrolls one way only takes either wheel for that way.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
    // The wheel never pulls the content past the bounds, elastic or not.
    if (movementType != ScrollMovementType::Unrestricted) position = position + OffsetFor(position - c->anchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    RefreshContentLayout();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = OffsetFor({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float o = axis == 0 ? offset.x : offset.y;
            if (movementType == ScrollMovementType::Elastic && o != 0) {
                p = SpringTowards(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == ScrollMovementType::Clamped) {
            Vector2 back = OffsetFor(position - c->anchoredPosition());
            position = position + back;
            // Held at a bound, the glide is over along that axis.
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 now = c->anchoredPosition();
        Vector2 measured = (now - previousPosition_) * (1 / dt);
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10);
    }
    previousPosition_ = c->anchoredPosition();
}

}  // namespace engine

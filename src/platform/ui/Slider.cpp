/*
 * Keeps a value within its limits and shows it through the anchors of the fill and the handle.
 * Every change, from code or the pointer, goes through Set, which clamps, stores, redraws and then
 * notifies. A pointer position becomes a fraction of the track and then a value, by the same
 * direction rules that UpdateVisuals draws with.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
    // The limits may stand in either order, while std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float next = Clamp(v);
    bool changed = next != value_;
    value_ = next;
    // Redrawn even when the value is unchanged, as the limits or direction may differ by now.
    // Listeners run last, so they see the new value and anchors.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // With limits 10 and 20 a value of 15 gives 0.5. Swapped limits give 0.5 too, as both
    // differences change sign.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto with = [axis](Vector2 v, float x) {
        if (axis == 0) v.x = x;
        else v.y = x;
        return v;
    };
    if (RectTransform* fill = fillRect.get()) {
        // At n = 0.25 the fill spans 0 to 0.25 of its parent along the axis, or 0.75 to 1 when
        // reversed.
        Vector2 lo = with({0, 0}, reversed ? 1 - n : 0);
        Vector2 hi = with({1, 1}, reversed ? 1 : n);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1 - n : n;
        handle->SetAnchors(with({0, 0}, at), with({1, 1}, at));
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The fill's parent spans the track; without a fill the slider's own rectangle does.
    RectTransform* track = fillRect ? fillRect->rectParent() : nullptr;
    if (!track) track = &EnsureRectTransform(gameObject());
    track->LayoutChain();
    Vector3 local = track->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = track->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    float n = std::clamp(((vertical ? local.y - r.yMin() : local.x - r.xMin())) / span, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine

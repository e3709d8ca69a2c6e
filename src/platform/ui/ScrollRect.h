// A scroll view: dragging moves its content inside the viewport, a released drag glides on and
// slows down, the content is held inside the viewport's bounds, and the mouse wheel scrolls.
#pragma once

#include "platform/core/EnumRange.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Rect.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// What holds the content inside the viewport's bounds.
enum class ScrollMovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
constexpr EnumRange EnumRangeOf(ScrollMovementType) { return {0, 2}; }

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ObjRef<RectTransform> content;
    // The visible window; the scroll view's own rectangle when unset.
    ObjRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    // Seconds, roughly, that Elastic takes to bring content dragged past the bounds back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The part of the glide's speed left after a second.
    float decelerationRate = 0.135f;
    // Content units a wheel step moves.
    float scrollSensitivity = 1;

    static void Describe(Fields<ScrollRect>& f) {
        f("content", &ScrollRect::content);
        f("viewport", &ScrollRect::viewport);
        f("horizontal", &ScrollRect::horizontal);
        f("vertical", &ScrollRect::vertical);
        f("movementType", &ScrollRect::movementType);
        f("elasticity", &ScrollRect::elasticity);
        f("inertia", &ScrollRect::inertia);
        f("decelerationRate", &ScrollRect::decelerationRate);
        f("scrollSensitivity", &ScrollRect::scrollSensitivity);
    }

    // Content units a second, in the content's parent.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    // Where the view stands over the content along one axis: 0 at its left or bottom end, 1 at
    // its right or top end (a list shown from its start has a vertical position of 1). Setting
    // one moves the content there at once and stops any glide.
    float horizontalNormalizedPosition() { return NormalizedPosition(0); }
    float verticalNormalizedPosition() { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    RectTransform& ViewRect();
    // How far the content, moved by `delta`, must move back to lie inside the bounds; zero
    // when Unrestricted. Content smaller than the view is held at its pivot's side.
    Vector2 OffsetFor(Vector2 delta);
    // Screen pixels to content units.
    Vector2 ToContentUnits(Vector2 screen) const;
    void SetContentPosition(Vector2 position);
    // The content's layout (a grid and a size fitter on it) as it is now.
    void RefreshContentLayout();
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(int axis, float value);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, previousPosition_;
};

}  // namespace engine

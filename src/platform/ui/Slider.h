// A value between minValue and maxValue, shown by stretching a fill rectangle (and moving a
// handle) across the slider; pressing or dragging on it sets the value where the pointer is.
#pragma once

#include "platform/core/EnumRange.h"
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    ObjRef<RectTransform> fillRect;
    ObjRef<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Raised with the new value when it changes through SetValue or the pointer.
    Event<float> onValueChanged;

    static void Describe(Fields<Slider>& f) {
        f.Inherit<Selectable>();
        f("fillRect", &Slider::fillRect);
        f("handleRect", &Slider::handleRect);
        f("direction", &Slider::direction);
        f("minValue", &Slider::minValue);
        f("maxValue", &Slider::maxValue);
        f("wholeNumbers", &Slider::wholeNumbers);
        f.Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    }

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Start() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    float value_ = 0;
};

constexpr EnumRange EnumRangeOf(Slider::Direction) { return {0, 3}; }

}  // namespace engine

// Base of the controls that take presses: whether they may be used now, and the tint their
// target graphic shows for the state they are in.
#pragma once

#include "platform/core/EnumRange.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };

    bool interactable = true;
    ObjRef<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Describe(Fields<Selectable>& f) {
        f("interactable", &Selectable::interactable);
        f("targetGraphic", &Selectable::targetGraphic);
        f("transition", &Selectable::transition);
        f("normalColor", &Selectable::normalColor);
        f("highlightedColor", &Selectable::highlightedColor);
        f("pressedColor", &Selectable::pressedColor);
        f("disabledColor", &Selectable::disabledColor);
    }

    // Its own flag and every canvas group above it allow use.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

constexpr EnumRange EnumRangeOf(Selectable::Transition) { return {0, 1}; }

}  // namespace engine

// A panel that slides out of view through its anchor on the flagged axes and back.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

class SlideOutUIPanelComponent : public engine::Behaviour {
public:
    bool horizontalSide = false;
    bool verticalSide = false;
    float openSpeed = 0;
    float closeSpeed = 0;
    engine::Ease openEase = engine::Ease::Unset;
    engine::Ease closeEase = engine::Ease::Unset;
    bool isOpened = false;
    engine::Vector2 defPos;
    engine::ObjRef<engine::RectTransform> rectTransform;

    static void Describe(engine::Fields<SlideOutUIPanelComponent>& f) {
        f("horizontalSide", &SlideOutUIPanelComponent::horizontalSide);
        f("verticalSide", &SlideOutUIPanelComponent::verticalSide);
        f("openSpeed", &SlideOutUIPanelComponent::openSpeed);
        f("closeSpeed", &SlideOutUIPanelComponent::closeSpeed);
        f("openEase", &SlideOutUIPanelComponent::openEase);
        f("closeEase", &SlideOutUIPanelComponent::closeEase);
    }

    void Start() override;
    void OpenPanel();
    void ClosePanel();
    void SwitchState();
    void FastClose();

    engine::Vector2 OpenPosition() const { return defPos; }
    engine::Vector2 ClosedPosition() const {
        return {horizontalSide ? -defPos.x : defPos.x, verticalSide ? -defPos.y : defPos.y};
    }

private:
    // Takes the open position once, also when a button reaches the panel before it started.
    bool Prepare();
    void SlideTo(engine::Vector2 to, float duration, engine::Ease ease);
    bool prepared_ = false;
    engine::Tween slide_;
};

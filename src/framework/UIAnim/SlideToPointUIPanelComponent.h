// A panel that slides from where it was placed to another interface object's place and back.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

// OpenPanel heads for targetPoint and ClosePanel for defPos. SwitchState chooses by isOpened,
// which changes when a slide begins rather than when it ends, so a switch halfway through turns
// the panel back.
class SlideToPointUIPanelComponent : public engine::Behaviour {
public:
    float openSpeed = 0;
    float closeSpeed = 0;
    engine::Ease openEase = engine::Ease::Unset;
    engine::Ease closeEase = engine::Ease::Unset;
    bool isOpened = false;
    // Its position is read when the panel opens, so moving the target later does not redirect a
    // slide under way.
    engine::ObjRef<engine::RectTransform> targetPoint;
    engine::Vector2 defPos;
    engine::ObjRef<engine::RectTransform> rectTransform;

    static void Describe(engine::Fields<SlideToPointUIPanelComponent>& f) {
        f("openSpeed", &SlideToPointUIPanelComponent::openSpeed);
        f("closeSpeed", &SlideToPointUIPanelComponent::closeSpeed);
        f("openEase", &SlideToPointUIPanelComponent::openEase);
        f("closeEase", &SlideToPointUIPanelComponent::closeEase);
        f("targetPoint", &SlideToPointUIPanelComponent::targetPoint);
    }

    void Start() override;
    void OpenPanel();
    void ClosePanel();
    void SwitchState();

private:
    // Returns false when the object's transform is not a RectTransform; the lookup is made once
    // and not repeated.
    bool Prepare();
    bool prepared_ = false;
    engine::Tween slide_;
};

// The press feel of a button: it shrinks while the pointer is on it, and a click plays a sound
// and asks for a light vibration.
#pragma once

#include <memory>

#include "framework/Interfaces/IAudioSystem.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvents.h"

// Pointer enter and exit start scale tweens through ScaleTo, while clicks come separately through
// the subscription made in Start. Start has the fields injected first and then looks for a button
// on the same object; without one there is no click subscription, but the scaling still works.
class ButtonClickEffect : public engine::Behaviour,
                          public di::IInjectable,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
public:
    // OnClick checks each system on its own, so a missing one silences only its own part of the
    // feedback.
    IAudioSystem* audioSystem = nullptr;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;
    engine::Vector3 upScale = engine::Vector3::One();
    // A target scale, not a factor: an object placed at scale 2 goes to 0.96 on enter, not to
    // 1.92.
    engine::Vector3 downScale{0.96f, 0.96f, 0.96f};
    float downScaleTime = 0.075f;
    float upScaleTime = 0.25f;
    engine::ObjRef<engine::Button> button;
    std::shared_ptr<engine::AudioClip> soundClip;

    static void Describe(engine::Fields<ButtonClickEffect>& f) {
        f("upScale", &ButtonClickEffect::upScale);
        f("downScale", &ButtonClickEffect::downScale);
        f("downScaleTime", &ButtonClickEffect::downScaleTime);
        f("upScaleTime", &ButtonClickEffect::upScaleTime);
        f("soundClip", &ButtonClickEffect::soundClip);
    }

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnClick();

private:
    void ScaleTo(engine::Vector3 scale, float duration);
    // Its callback captures this component, so OnDestroy has to reset it.
    engine::Subscription click_;
    // The latest scale tween, kept so that ScaleTo can kill it before starting the next.
    engine::Tween scale_;
};

// Appear animations that replay whenever their object is shown: the enable state at once, then
// after delayToStartAnim the start state and the animation to the end state.
#pragma once

#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Tweens.h"

class UIAnimBase : public engine::Behaviour {
public:
    float delayToStartAnim = 0;
    float animTime = 1;
    bool isInit = false;

    static void Describe(engine::Fields<UIAnimBase>& f) {
        f("delayToStartAnim", &UIAnimBase::delayToStartAnim);
        f("animTime", &UIAnimBase::animTime);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void InitAnimComponents() { isInit = true; }
    virtual void EnableAnim() = 0;
    virtual void PreAnim() = 0;
    virtual void StartAnim() = 0;
    void Launch();

protected:
    // The animation StartAnim made. A new showing or hiding kills it first, so an animation from
    // an earlier showing never overwrites the enable state.
    engine::Tween tween_;
};

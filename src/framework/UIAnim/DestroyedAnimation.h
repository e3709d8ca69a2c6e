// Removes its object when its animation ends (a one-shot effect that cleans up after itself).
#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class DestroyedAnimation : public engine::Behaviour {
public:
    bool destroyAftherEnd = true;

    static void Describe(engine::Fields<DestroyedAnimation>& f) { f("destroyAftherEnd", &DestroyedAnimation::destroyAftherEnd); }

    // Hears the end of the animator on the same object, which is where the end event lives.
    void Start() override;
    void OnDestroy() override;
    void AnimationEnd();

private:
    engine::Subscription end_;
};

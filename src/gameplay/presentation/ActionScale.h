// Scales an object from one local scale to another. The tween is not kept: once started it runs
// to its end whatever happens to the action.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

class ActionScale : public ActionBase {
public:
    engine::ObjRef<engine::Transform> targetTransform;
    engine::Ease scaleType = engine::Ease::Linear;
    float scaleTime = 0;
    engine::Vector3 startScale = engine::Vector3::One();
    engine::Vector3 targetScale = engine::Vector3::One();

    static void Describe(engine::Fields<ActionScale>& f) {
        f.Inherit<ActionBase>();
        f("targetTransform", &ActionScale::targetTransform);
        f("scaleType", &ActionScale::scaleType);
        f("scaleTime", &ActionScale::scaleTime);
        f("startScale", &ActionScale::startScale);
        f("targetScale", &ActionScale::targetScale);
    }

protected:
    void PlayAction() override;
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {}
};

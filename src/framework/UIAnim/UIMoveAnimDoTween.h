// Moves its object from one scene object's place to another's each time it is shown.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Tweens.h"

class UIMoveAnimDoTween : public engine::Behaviour {
public:
    float animTime = 0;
    float playDelay = 0.1f;
    engine::Ease animEaseEffect = engine::Ease::Unset;
    engine::ObjRef<engine::GameObject> startPoint;
    engine::ObjRef<engine::GameObject> endPoint;

    static void Describe(engine::Fields<UIMoveAnimDoTween>& f) {
        f("animTime", &UIMoveAnimDoTween::animTime);
        f("playDelay", &UIMoveAnimDoTween::playDelay);
        f("animEaseEffect", &UIMoveAnimDoTween::animEaseEffect);
        f("startPoint", &UIMoveAnimDoTween::startPoint);
        f("endPoint", &UIMoveAnimDoTween::endPoint);
    }

    void OnEnable() override;

private:
    // A showing replaces the move of the one before, which would otherwise drag it on.
    engine::Tween move_;
};

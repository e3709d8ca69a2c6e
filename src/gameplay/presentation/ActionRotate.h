// Turns an object from one set of Euler angles to another; pause, resume and stop act on its
// sequence as a move's do.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

class ActionRotate : public ActionBase {
public:
    engine::ObjRef<engine::Transform> targetTransform;
    engine::Vector3 startRotate;
    engine::Vector3 targetRotate;
    engine::RotateMode rotateMode = engine::RotateMode::FullTurn;
    engine::Ease rotateType = engine::Ease::Linear;
    float rotateTime = 0;
    engine::Tween sequence;

    static void Describe(engine::Fields<ActionRotate>& f) {
        f.Inherit<ActionBase>();
        f("targetTransform", &ActionRotate::targetTransform);
        f("startRotate", &ActionRotate::startRotate);
        f("targetRotate", &ActionRotate::targetRotate);
        f("rotateMode", &ActionRotate::rotateMode);
        f("rotateType", &ActionRotate::rotateType);
        f("rotateTime", &ActionRotate::rotateTime);
    }

protected:
    void PlayAction() override;
    void ResumeAction() override { sequence.Rewind(true); }
    void PauseAction() override { sequence.Pause(); }
    void StopAction() override { sequence.Kill(false); }
};

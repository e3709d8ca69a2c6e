// Moves an object from one marker to another over its time; axes flagged constant stay where the
// object is. A pause holds the move, a resume puts the object back at the start and holds it
// there, a stop leaves it where it is.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

class ActionMove : public ActionBase {
public:
    engine::ObjRef<engine::Transform> targetTransform;
    engine::Ease moveType = engine::Ease::Linear;
    float moveTime = 0;
    bool xConstant = false;
    bool yConstant = false;
    bool zConstant = false;
    engine::ObjRef<engine::Transform> startPoint;
    engine::ObjRef<engine::Transform> endPoint;
    engine::Tween sequence;

    static void Describe(engine::Fields<ActionMove>& f) {
        f.Inherit<ActionBase>();
        f("targetTransform", &ActionMove::targetTransform);
        f("moveType", &ActionMove::moveType);
        f("moveTime", &ActionMove::moveTime);
        f("xConstant", &ActionMove::xConstant);
        f("yConstant", &ActionMove::yConstant);
        f("zConstant", &ActionMove::zConstant);
        f("startPoint", &ActionMove::startPoint);
        f("endPoint", &ActionMove::endPoint);
    }

protected:
    void PlayAction() override;
    void ResumeAction() override { sequence.Rewind(true); }
    void PauseAction() override { sequence.Pause(); }
    void StopAction() override { sequence.Kill(false); }
};

// Puts an object at a marker's position at once.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/core/Transform.h"

// Copies the marker's world position to the target once, on play; rotation and scale are left
// alone. Both references must be set, otherwise nothing moves. Later movement of the marker is not
// followed, and a stop does not move the object back.
class ActionSetPos : public ActionBase {
public:
    engine::ObjRef<engine::Transform> targetTransform;
    engine::ObjRef<engine::Transform> targetPos;

    static void Describe(engine::Fields<ActionSetPos>& f) {
        f.Inherit<ActionBase>();
        f("targetTransform", &ActionSetPos::targetTransform);
        f("targetPos", &ActionSetPos::targetPos);
    }

protected:
    void PlayAction() override {
        if (auto* target = targetTransform.get(); target && targetPos) target->SetPosition(targetPos->position());
    }
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {}
};

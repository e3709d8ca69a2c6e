// Shows a scene object when played.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/core/GameObject.h"

// Activates its target as soon as it is played; the other hooks are empty, so a STOP or the
// timer's end does not hide it again.
class ActionShow : public ActionBase {
public:
    engine::ObjRef<engine::GameObject> targetGameObject;

    static void Describe(engine::Fields<ActionShow>& f) {
        // Brings in the base's timer and listener fields.
        f.Inherit<ActionBase>();
        f("targetGameObject", &ActionShow::targetGameObject);
    }

protected:
    void PlayAction() override;
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {}
};

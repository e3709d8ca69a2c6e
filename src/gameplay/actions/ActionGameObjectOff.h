// Hides a scene object when stopped, so after its duration or on a STOP.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/core/GameObject.h"

class ActionGameObjectOff : public ActionBase {
public:
    engine::ObjRef<engine::GameObject> targetGameObject;

    static void Describe(engine::Fields<ActionGameObjectOff>& f) {
        f.Inherit<ActionBase>();
        f("targetGameObject", &ActionGameObjectOff::targetGameObject);
    }

protected:
    void PlayAction() override {}
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {
        if (auto* target = targetGameObject.get()) target->SetActive(false);
    }
};

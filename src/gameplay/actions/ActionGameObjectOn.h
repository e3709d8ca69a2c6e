// Shows a scene object when stopped, so after its duration or on a STOP.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "platform/core/GameObject.h"

class ActionGameObjectOn : public ActionBase {
public:
    engine::ObjRef<engine::GameObject> targetGameObject;

    static void Describe(engine::Fields<ActionGameObjectOn>& f) {
        f.Inherit<ActionBase>();
        f("targetGameObject", &ActionGameObjectOn::targetGameObject);
    }

protected:
    void PlayAction() override {}
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {
        if (auto* target = targetGameObject.get()) target->SetActive(true);
    }
};

// Loses the level when stopped: `duration` seconds after a play, or at once on a STOP.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "gameplay/actions/IGameEndControllers.h"
#include "platform/di/Injectable.h"

class ActionLooseWithDelay : public ActionBase, public di::IInjectable {
public:
    IGameLooseController* gameLooseController = nullptr;

    void Start() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<ActionLooseWithDelay>& f) { f.Inherit<ActionBase>(); }

protected:
    void PlayAction() override {}
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override;
};

// Wins the level when stopped: `duration` seconds after a play, or at once on a STOP.
#pragma once

#include "gameplay/actions/ActionBase.h"
#include "gameplay/actions/IGameEndControllers.h"
#include "platform/di/Injectable.h"

class ActionWinWithDelay : public ActionBase, public di::IInjectable {
public:
    IGameWinController* gameWinController = nullptr;

    void Start() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<ActionWinWithDelay>& f) { f.Inherit<ActionBase>(); }

protected:
    void PlayAction() override {}
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override;
};

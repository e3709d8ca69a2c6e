// A relay and a delay: no effect of its own, only its timer and its listener lists.
#pragma once

#include "gameplay/actions/ActionBase.h"

class ControllPointCompletedAction : public ActionBase {
public:
    static void Describe(engine::Fields<ControllPointCompletedAction>& f) { f.Inherit<ActionBase>(); }

protected:
    void PlayAction() override {}
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override {}
};

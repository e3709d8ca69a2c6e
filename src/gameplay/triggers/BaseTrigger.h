// An entry point of a level's script: when its happening comes, it sends its listener list.
#pragma once

#include <vector>

#include "gameplay/actions/ActionListiner.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class BaseTrigger : public engine::Behaviour {
public:
    std::vector<ActionListiner> listiners;

    void CallTrigger() { SendListiners(listiners); }

    static void Describe(engine::Fields<BaseTrigger>& f) { f("listiners", &BaseTrigger::listiners); }
};

// Fires once, when it starts after the level content was created, whether or not the level
// has been started.
#pragma once

#include "gameplay/triggers/BaseTrigger.h"

class LevelAwakeTrigger : public BaseTrigger {
public:
    void Start() override { CallTrigger(); }

    static void Describe(engine::Fields<LevelAwakeTrigger>& f) { f.Inherit<BaseTrigger>(); }
};

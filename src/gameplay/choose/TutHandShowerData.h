// Where the tutorial hand points: a level, the steps already completed in it, and a cell.
#pragma once

#include "platform/scene/Fields.h"

struct TutHandShowerData {
    int levelToShow = 0;  // as the level controller's currentLevel
    int stepToShow = 0;   // 0 is the level's first step
    int chooseToShow = 0;
    float delayToShowInSec = 0;

    static void Describe(engine::Fields<TutHandShowerData>& f) {
        f("levelToShow", &TutHandShowerData::levelToShow);
        f("stepToShow", &TutHandShowerData::stepToShow);
        f("chooseToShow", &TutHandShowerData::chooseToShow);
        f("delayToShowInSec", &TutHandShowerData::delayToShowInSec);
    }
};

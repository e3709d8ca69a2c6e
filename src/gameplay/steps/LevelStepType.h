// How a step mark of the step bar looks: still to play, won or lost.
#pragma once

enum class LevelStepType : int {
    NORMAL = 0,
    WIN = 1,
    LOOSE = 2,
};

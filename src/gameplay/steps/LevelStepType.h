// How a step mark of the step bar looks: still to play, won or lost.
#pragma once

#include "platform/core/EnumRange.h"

enum class LevelStepType : int {
    NORMAL = 0,
    WIN = 1,
    LOOSE = 2,
};
constexpr engine::EnumRange EnumRangeOf(LevelStepType) { return {0, 2}; }

// The command a listener entry sends to its action; stored as an int in level files.
#pragma once

#include "platform/core/EnumRange.h"

enum class ActionType : int {
    PLAY = 0,
    RESUME = 1,
    PAUSE = 2,
    STOP = 3,
};
constexpr engine::EnumRange EnumRangeOf(ActionType) { return {0, 3}; }

const char* ActionTypeName(ActionType type);

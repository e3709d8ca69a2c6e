// The command a listener entry sends to its action; stored as an int in level files.
#pragma once

enum class ActionType : int {
    PLAY = 0,
    RESUME = 1,
    PAUSE = 2,
    STOP = 3,
};

const char* ActionTypeName(ActionType type);

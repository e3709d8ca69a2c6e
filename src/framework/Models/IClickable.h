// What a view needs of a button: its click notification. The UI's button implements it.
#pragma once

#include "platform/core/Event.h"

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual engine::Event<>& onClick() = 0;
};

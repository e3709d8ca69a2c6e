// The device's back button (Escape on a desktop). The front end presses it; whoever shows a window
// on top (the game's window manager) subscribes and marks the press handled when it closed one.
// A press nobody handles is the front end's to answer, by asking whether to quit.
#pragma once

#include "platform/core/Event.h"

namespace engine {

struct BackPress {
    bool handled = false;
};

class BackButton {
public:
    // Handlers run in the order they subscribed; one that finds the press handled leaves it alone.
    static Event<BackPress&>& pressed();
    // Raises `pressed`; true when a handler took the press.
    static bool Press();
};

}  // namespace engine

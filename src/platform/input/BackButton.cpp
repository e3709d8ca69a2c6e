/*
 * Passes one press by reference through a shared event and returns its handled flag.
 */
#include "platform/input/BackButton.h"

namespace engine {

Event<BackPress&>& BackButton::pressed() {
    static Event<BackPress&> event;
    return event;
}

bool BackButton::Press() {
    BackPress press;
    pressed().Invoke(press);
    return press.handled;
}

}  // namespace engine

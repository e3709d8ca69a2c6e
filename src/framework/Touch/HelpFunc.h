// Questions about the pointer that several touch components ask.
#pragma once

#include "platform/input/Input.h"

class HelpFunc {
public:
    // The UI event system found a UI element under the pointer, which follows the first finger
    // whenever one is down.
    static bool IsPointerOverGameObject() { return engine::Input::pointerOverUi(); }
};

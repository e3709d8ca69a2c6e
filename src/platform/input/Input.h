// The static input facade components poll, over the current InputState.
#pragma once

#include <string_view>

#include "platform/input/InputState.h"

namespace engine {

class Input {
public:
    // Only the primary button (0) exists; other buttons never go down.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left; z is always 0.
    static Vector3 mousePosition();
    static int touchCount();
    // Throws std::out_of_range for an index at or beyond touchCount().
    static Touch GetTouch(int index);
    // "Mouse ScrollWheel" (wheel steps this frame), "Mouse X" / "Mouse Y" (pointer movement in
    // pixels this frame, scaled by 0.1). Other names are a programmer error: std::invalid_argument.
    static float GetAxis(std::string_view name);
    // Wheel steps this frame; y positive is the wheel turned away from the player.
    static Vector2 mouseScrollDelta();
    // Whether the UI event system found a UI raycast target under the pointer this frame.
    static bool pointerOverUi();
};

}  // namespace engine

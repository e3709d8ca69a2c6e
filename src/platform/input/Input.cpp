/*
 * Keeps no state of its own: each call looks up the current InputState anew, so a change of state
 * shows at the next poll.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

namespace engine {

// Fingers count as button 0 too, because InputState treats a non-empty set of touches as held.
bool Input::GetMouseButtonDown(int button) { return button == 0 && InputState::Current().buttonDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && InputState::Current().buttonHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && InputState::Current().buttonUp(); }

Vector3 Input::mousePosition() {
    Vector2 p = InputState::Current().position();
    return {p.x, p.y, 0};
}

int Input::touchCount() { return static_cast<int>(InputState::Current().touches().size()); }

// The index is a place in this frame's list, not a fingerId; a finger can move to a lower index
// once an earlier one has gone.
Touch Input::GetTouch(int index) {
    const auto& touches = InputState::Current().touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("GetTouch(" + std::to_string(index) + ") with " + std::to_string(touches.size()) + " touches");
    return touches[static_cast<std::size_t>(index)];
}

float Input::GetAxis(std::string_view name) {
    const InputState& s = InputState::Current();
    // Mouse axes follow the usual sensitivity of 0.1 per pixel.
    if (name == "Mouse ScrollWheel") return s.scroll();
    // A pointer moved 30 pixels to the right gives 3.0; the wheel value above is not scaled.
    if (name == "Mouse X") return s.positionDelta().x * 0.1f;
    if (name == "Mouse Y") return s.positionDelta().y * 0.1f;
    throw std::invalid_argument("input axis " + std::string(name) + " is not set up");
}

Vector2 Input::mouseScrollDelta() { return {0, InputState::Current().scroll()}; }
bool Input::pointerOverUi() { return InputState::Current().pointerOverUi(); }

}  // namespace engine

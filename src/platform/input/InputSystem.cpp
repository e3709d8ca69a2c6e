/*
 * Swaps the system's own InputState in as the current one for its lifetime, then puts back the one
 * it found.
 */
#include "platform/input/InputSystem.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine), previous_(InputState::current_) {
    InputState::current_ = &state_;
    engine_.AddSystem(this);
}

InputSystem::~InputSystem() {
    engine_.RemoveSystem(this);
    InputState::current_ = previous_;
}

void RegisterInputTypes(ComponentRegistry&) {}

}  // namespace engine

// Owns the engine's InputState, makes it current and opens each frame's view of it before any
// Update runs. Add it to the engine before the UI event system and physics.
#pragma once

#include "platform/input/InputState.h"
#include "platform/scene/Engine.h"

namespace engine {

class ComponentRegistry;

class InputSystem final : public IEngineSystem {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    InputState& state() { return state_; }
    void BeforeUpdate() override { state_.BeginFrame(); }

private:
    Engine& engine_;
    InputState state_;
    InputState* previous_;
};

// Input has no component types of its own; kept so every module registers the same way.
void RegisterInputTypes(ComponentRegistry& registry);

}  // namespace engine

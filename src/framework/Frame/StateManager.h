// Switches and stacks scenes through a scene loader, and hands control to state objects.
#pragma once

#include <string>

#include "framework/Frame/ISceneLoader.h"
#include "framework/Frame/StateInterfaces.h"
#include "platform/di/Injectable.h"
#include "platform/time/Behaviour.h"

namespace Framework::Managers::States {

class StateManager : public engine::Behaviour, public di::IInjectable {
public:
    // Not owned; injected by interface, so the container's binding decides which loader is used.
    Framework::Controllers::Loader::ISceneLoader* loader = nullptr;
    // Empty until the first request, and set when a load is requested rather than when it
    // finishes.
    std::string currentSceneName;

    void InjectFields(di::Injector& in) override { in(loader); }
    void Start() override;

    void ChangeScene(const std::string& sceneName);
    void AddScene(const std::string& sceneName, bool unloadCurrentScene);
    // Leaves currentSceneName as it was.
    void UnloadCurrentScene();
    void ReloadCurrentScene();
    bool AdditionalScenesIsLoaded() const;
    // Keeps no reference to the state, so calling Unload is up to the caller.
    void LoadState(Framework::Interfaces::IState& state) { state.Load(); }
};

}  // namespace Framework::Managers::States

/*
 * Turns scene requests into loader calls and remembers the name requested last. Start must run
 * first, because ChangeScene and AddScene use the injected loader without a null check.
 */
#include "framework/Frame/StateManager.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "platform/core/Log.h"

namespace Framework::Managers::States {

void StateManager::Start() { MonoInjectionExtension::Inject(*this); }

void StateManager::ChangeScene(const std::string& sceneName) {
    currentSceneName = sceneName;
    loader->StartLoad(sceneName, engine::LoadSceneMode::Single);
}

void StateManager::AddScene(const std::string& sceneName, bool unloadCurrentScene) {
    engine::Log::Debug("ADDSCENE" + sceneName);
    // Must come before the name is overwritten, or the new scene would be unloaded instead of the
    // old.
    if (unloadCurrentScene && !currentSceneName.empty()) UnloadCurrentScene();
    currentSceneName = sceneName;
    loader->StartLoad(sceneName, engine::LoadSceneMode::Additive);
}

void StateManager::UnloadCurrentScene() {
    engine::Log::Debug("UNLOAD" + currentSceneName);
    engine::SceneManager::Current().UnloadSceneAsync(currentSceneName);
}

// The argument refers to currentSceneName itself, so AddScene's assignment leaves it intact for
// StartLoad.
void StateManager::ReloadCurrentScene() { AddScene(currentSceneName, true); }

bool StateManager::AdditionalScenesIsLoaded() const { return engine::SceneManager::Current().sceneCount() > 1; }

}  // namespace Framework::Managers::States

/*
 * Switches scenes in three ways: over several frames with progress, in one call behind a loading
 * view, or by a bare load. The first two show the view and set the time scale to 0, and
 * LoadNextLevel continues from the stored name and mode. With waitingToStartLoading set, StartLoad
 * stops there and LoadNextLevel must be called separately.
 */
#include "framework/Frame/ControllerAsyncLoader.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace Framework::Controllers::Loader {
namespace {
const char* kLoadStarted = "Загрузка началась";
const char* kLoadFinished = "Загрузка завершилась";
}  // namespace

// Raw progress of 0.9 already shows as full: 0.45 gives 0.5, and anything above 0.9 is held at 1.
float ControllerAsyncLoader::ShownProgress(float loadProgress) { return std::clamp(loadProgress / 0.9f, 0.0f, 1.0f); }

void ControllerAsyncLoader::Start() {
    if (loadingView)
        loadingProgressListener = loadingView->GetComponent<Framework::Interfaces::ILoadingProgressListener>();
}

void ControllerAsyncLoader::StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode mode) {
    loadingView->Load();
    engine::Time::SetTimeScale(0);
    nameOfTheLoadedScene = _nameOfTheLoadedScene;
    loadSceneMode = mode;
    if (!waitingToStartLoading) LoadNextLevel();
}

void ControllerAsyncLoader::LoadNextLevel() { StartCoroutine(LoadAsync(nameOfTheLoadedScene)); }

// The name is taken by value so the coroutine keeps its own copy across frames, even if StartLoad
// overwrites the member.
engine::Routine ControllerAsyncLoader::LoadAsync(std::string name) {
    engine::Log::Debug(kLoadStarted);
    // Ends the freeze from StartLoad; the scale becomes 1 whatever it was before.
    engine::Time::SetTimeScale(1);
    auto op = engine::SceneManager::Current().LoadSceneAsync(name, loadSceneMode);
    while (true) {
        if (op->isDone()) {
            engine::Log::Debug(kLoadFinished);
            if (loadingView) loadingView->Unload();
            co_return;
        }
        if (loadingProgressListener) loadingProgressListener->SetLoadingProgress(ShownProgress(op->progress()));
        co_await engine::NextFrame{};
    }
}

void ControllerLoader::StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode mode) {
    loadingView->Load();
    engine::Time::SetTimeScale(0);
    nameOfTheLoadedScene = _nameOfTheLoadedScene;
    loadSceneMode = mode;
    if (!waitingToStartLoading) LoadNextLevel();
}

void ControllerLoader::LoadNextLevel() {
    engine::Log::Debug(kLoadStarted);
    engine::Time::SetTimeScale(1);
    engine::SceneManager::Current().LoadScene(nameOfTheLoadedScene, loadSceneMode);
    if (loadingView) loadingView->Unload();
    engine::Log::Debug(kLoadFinished);
}

// Leaves the time scale alone and shows no view.
void DummyLoader::StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode mode) {
    engine::Log::Debug(kLoadStarted);
    engine::SceneManager::Current().LoadScene(_nameOfTheLoadedScene, mode);
    engine::Log::Debug(kLoadFinished);
}

}  // namespace Framework::Controllers::Loader

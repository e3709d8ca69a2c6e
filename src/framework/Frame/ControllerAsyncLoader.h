// Loads a scene over several frames behind the loading view, reporting its progress.
#pragma once

#include <string>

#include "framework/Frame/ISceneLoader.h"
#include "framework/Frame/LoaderView.h"
#include "platform/di/Injectable.h"
#include "platform/time/Behaviour.h"

namespace Framework::Controllers::Loader {

// A scene component with no constructor arguments to pass, so its view arrives through
// InjectFields and is let go again in Dispose.
class ControllerAsyncLoader : public engine::Behaviour,
                              public ISceneLoader,
                              public di::IInjectable,
                              public di::IDisposable {
public:
    // Not owned, and null before InjectFields runs and again after Dispose.
    Framework::Views::LoaderView* loadingView = nullptr;
    // InjectFields does not fill this one, so it stays null unless it is assigned separately.
    Framework::Interfaces::ILoadingProgressListener* loadingProgressListener = nullptr;
    std::string nameOfTheLoadedScene;
    bool waitingToStartLoading = false;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;

    void InjectFields(di::Injector& in) override { in(loadingView); }
    void Start() override;
    // Forgets the pointer only; the view itself is neither hidden nor destroyed here.
    void Dispose() override { loadingView = nullptr; }
    void StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode mode) override;
    virtual void LoadNextLevel();

    // Shown progress: the load's own progress stretched so that 0.9 (all but activation) is full.
    static float ShownProgress(float loadProgress);

private:
    // The name is taken by value so the routine holds its own copy across frames, even if the
    // caller's string or nameOfTheLoadedScene changes meanwhile.
    engine::Routine LoadAsync(std::string name);
};

// Carries the same view, scene name and mode as ControllerAsyncLoader but is no Behaviour, so it
// gets no Start or frame callbacks.
class ControllerLoader : public ISceneLoader, public di::IInjectable, public di::IDisposable {
public:
    Framework::Views::LoaderView* loadingView = nullptr;
    std::string nameOfTheLoadedScene;
    bool waitingToStartLoading = false;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;

    void InjectFields(di::Injector& in) override { in(loadingView); }
    void Dispose() override { loadingView = nullptr; }
    void StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode mode) override;
    virtual void LoadNextLevel();
};

// Needs no view and no injection, so it can stand in wherever an ISceneLoader is asked for.
class DummyLoader : public ISceneLoader {
public:
    void StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode mode) override;
};

}  // namespace Framework::Controllers::Loader

/*
 * Joins two conditions: each handler sets its own flag and raises LevelStarted if the other is
 * already set. A load start clears both, so an earlier Play does not carry over.
 */
#include "levels/LevelStarter.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"

void LevelStarter::InjectFields(di::Injector& in) { in(gameLevelController); }

void LevelStarter::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* controller = gameLevelController.get()) {
        loadStarted_ = controller->OnLoadStarted().Subscribe([this] { OnLoadStarted(); });
        loadFinished_ = controller->OnLoadFinished().Subscribe([this] { OnLoadFinished(); });
    }
}

void LevelStarter::OnDestroy() {
    loadStarted_.Reset();
    loadFinished_.Reset();
}

void LevelStarter::OnLoadStarted() {
    levelIsReady = false;
    levelIsStarted = false;
}

void LevelStarter::OnLoadFinished() {
    levelIsReady = true;
    if (levelIsStarted) LevelStarted.Invoke();
}

// A press during loading is only remembered; OnLoadFinished then raises the event.
void LevelStarter::OnStartLevelBtnClicked() {
    levelIsStarted = true;
    if (levelIsReady) LevelStarted.Invoke();
}

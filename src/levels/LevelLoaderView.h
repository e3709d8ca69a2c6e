// The overlay shown while a level loads: the pre-start animation through the pause and the load,
// then the end animation for one second.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameLevelController;

class LevelLoaderView : public engine::Behaviour, public di::IInjectable {
public:
    // Seconds from the end of a load to hiding visual; a new pre-start or a failure in that time
    // cancels the hide.
    static constexpr float kHideDelay = 1.0f;

    engine::ObjRef<GameLevelController> levelLoader;
    // Switches the overlay as a whole, while the started, pre-started and finished handlers each
    // leave just one of the three objects below active. An empty reference is skipped.
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::GameObject> PreStartLoadingAnim;
    engine::ObjRef<engine::GameObject> loadingInProcess;
    engine::ObjRef<engine::GameObject> EndLoadingAnim;

    void InjectFields(di::Injector& in) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<LevelLoaderView>& f) {
        f("visual", &LevelLoaderView::visual);
        f("PreStartLoadingAnim", &LevelLoaderView::PreStartLoadingAnim);
        f("loadingInProcess", &LevelLoaderView::loadingInProcess);
        f("EndLoadingAnim", &LevelLoaderView::EndLoadingAnim);
    }

private:
    // Start also calls this directly. The controller raises pre-started after it, and
    // PreStartLoadingAnim then replaces loadingInProcess.
    void OnLoadStarted();
    void OnLoadPreStarted();
    void OnLoadFinished();
    void OnLoadFailed();
    // Reset in OnDestroy, since the callbacks capture this.
    engine::Subscription finished_, started_, preStarted_, failed_;
};

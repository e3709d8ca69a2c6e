#include "levels/LevelLoaderView.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "levels/GameLevelController.h"

namespace {
void SetActive(const engine::ObjRef<engine::GameObject>& object, bool active) {
    if (auto* go = object.get()) go->SetActive(active);
}
}  // namespace

void LevelLoaderView::InjectFields(di::Injector& in) { in(levelLoader); }

void LevelLoaderView::Awake() { SetActive(visual, true); }

void LevelLoaderView::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* controller = levelLoader.get()) {
        finished_ = controller->OnLoadFinished().Subscribe([this] { OnLoadFinished(); });
        started_ = controller->OnLoadStarted().Subscribe([this] { OnLoadStarted(); });
        preStarted_ = controller->OnLoadPreStarted().Subscribe([this] { OnLoadPreStarted(); });
        failed_ = controller->OnLoadFailed().Subscribe([this](const std::string&) { OnLoadFailed(); });
    }
    // The controller may have raised the first events before this view started.
    OnLoadStarted();
}

void LevelLoaderView::OnDestroy() {
    finished_.Reset();
    started_.Reset();
    preStarted_.Reset();
    failed_.Reset();
}

void LevelLoaderView::OnLoadStarted() {
    SetActive(PreStartLoadingAnim, false);
    SetActive(EndLoadingAnim, false);
    SetActive(loadingInProcess, true);
}

void LevelLoaderView::OnLoadPreStarted() {
    // A hide still pending from the previous load must not take the overlay away mid-load.
    CancelInvoke("HideLoadingWindow");
    SetActive(visual, true);
    SetActive(PreStartLoadingAnim, true);
    SetActive(EndLoadingAnim, false);
    SetActive(loadingInProcess, false);
}

void LevelLoaderView::OnLoadFinished() {
    SetActive(PreStartLoadingAnim, false);
    SetActive(EndLoadingAnim, true);
    SetActive(loadingInProcess, false);
    Invoke("HideLoadingWindow", kHideDelay, [this] { SetActive(visual, false); });
}

// Nothing is coming: the overlay makes way for the error screen.
void LevelLoaderView::OnLoadFailed() {
    CancelInvoke("HideLoadingWindow");
    SetActive(visual, false);
}

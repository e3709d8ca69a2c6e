/*
 * Passes a package loader's progress to the bar's fill and its errors to the log, from Start until
 * OnDestroy. The handlers capture this view directly, so both subscriptions have to be dropped
 * before it goes.
 */
#include "levels/SGPatcherLoaderView.h"

#include "platform/core/Log.h"

void SGPatcherLoaderView::OnProgressChanged(float progress) {
    if (auto* bar = progressBar.get()) bar->fillAmount = progress;
}

void SGPatcherLoaderView::OnError(const engine::content::PackageError& error) {
    // One error makes two log entries, the message first.
    engine::Log::Error(error.message);
    engine::Log::Error(error.inner);
}

void SGPatcherLoaderView::OnInternalError(const engine::content::PackageError& error) { OnError(error); }

void SGPatcherLoaderView::Start() {
    if (auto* l = loader.get()) {
        progress_ = l->OnProgressChanged.Subscribe([this](float p) { OnProgressChanged(p); });
        error_ = l->OnError.Subscribe([this](const engine::content::PackageError& e) { OnError(e); });
    }
}

void SGPatcherLoaderView::OnDestroy() {
    progress_.Reset();
    error_.Reset();
}

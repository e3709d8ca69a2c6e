#include "levels/BGContentLoader.h"

#include <algorithm>

#include "levels/PackageLoaderLink.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr const char* kRetryCall = "RetryDownload";
}

int BGContentLoader::GetCurrentLevel() const { return engine::PlayerPrefs::GetInt("currentLevel", 1); }

int BGContentLoader::AnyUpdateWasLoaded() const { return engine::PlayerPrefs::GetInt("updateWasLoaded", 0); }

ContentPackage& BGContentLoader::Package() {
    if (!link_) link_ = std::make_unique<PackageLoaderLink>(patcherLoader);
    return *link_;
}

void BGContentLoader::Start() {
    workEnd_ = Package().OnWorkEnd().Subscribe([this] {
        if (packageWorking_) LoadingWorkEnd();
    });
    packageError_ = Package().OnError().Subscribe([this](const engine::content::PackageError& e) { OnPackageError(e); });
    if (auto* w = downloadFailedWindow.get()) retryTap_ = w->RetryAction.Subscribe([this] { Retry(); });
}

void BGContentLoader::OnDestroy() {
    workEnd_.Reset();
    packageError_.Reset();
    online_.Reset();
    retryTap_.Reset();
}

void BGContentLoader::StartLoading() {
    if (loadingInProcces) return;
    loadingInProcces = true;
    ++pass_;
    RequestUpdate();
}

void BGContentLoader::RequestUpdate() {
    engine::ObjRef<BGContentLoader> self(this);
    unsigned pass = pass_;
    Package().RequestUpdateInfo([self, pass](ContentPackage::Info info) {
        auto* loader = self.get();
        if (loader && loader->pass_ == pass && loader->loadingInProcces) loader->OnUpdateInfo(info);
    });
}

void BGContentLoader::DecideVisibility() {
    if (Package().InstalledVersion() == engine::content::PackageLoader::kEmptyVersion &&
        GetCurrentLevel() > downloadedSideLvl) {
        invisibleLoad = false;
        engine::Log::Debug("Видимая загрузка");
    } else {
        invisibleLoad = true;
        engine::Log::Debug("Невидимая загрузка");
    }
    if (AnyUpdateWasLoaded() == 1) {
        invisibleLoad = true;
        engine::Log::Debug("Невидимая загрузка");
    }
}

void BGContentLoader::OnUpdateInfo(const ContentPackage::Info& info) {
    engine::Log::Debug("VERSION " + Package().InstalledVersion());
    DecideVisibility();
    if (!info) {
        engine::Log::Debug("Соединение потеряно");
        if (invisibleLoad) {
            LoadingWorkEnd();
            return;
        }
        // Asked again because a probe was answered, and still nothing: the connection is there but
        // the content server is not. The watch goes on retrying; the waiting player hears why.
        if (afterRestoredConnection_ && RequireInternetWindowController::isOnline)
            if (auto* w = downloadFailedWindow.get()) w->ShowFailed("the content server cannot be reached");
        afterRestoredConnection_ = false;
        WaitForConnection();
        return;
    }
    afterRestoredConnection_ = false;
    packageWorking_ = true;
    if (info->status == engine::content::UpdateStatus::Update) {
        if (!invisibleLoad)
            if (auto* view = loaderView.get()) view->SetActive(true);
        Package().UpdateContent();
    } else {
        Package().Load();
    }
}

void BGContentLoader::WaitForConnection() {
    auto* watch = requireInternetWindow.get();
    if (!watch) {
        // Nobody can say when the connection is back: a waiting level would wait for ever.
        engine::Log::Error("BGContentLoader: no connection watch to wait with");
        LoadingWorkEnd();
        return;
    }
    watch->StartListiner();
    // One handler at a time: a connection lost again before the last one ran must not leave a
    // second one that would start a second pass.
    online_ = watch->OnlineAction.Subscribe([this] {
        online_.Reset();
        if (auto* w = requireInternetWindow.get()) w->StopListiner();
        engine::Log::Debug("Соединение восстановлено");
        loadingInProcces = false;
        afterRestoredConnection_ = true;
        StartLoading();
    });
}

void BGContentLoader::LoadingWorkEnd() {
    packageWorking_ = false;
    loadingInProcces = false;
    if (!invisibleLoad)
        if (auto* view = loaderView.get()) view->SetActive(false);
    updateFinishLoading = true;
    engine::PlayerPrefs::SetInt("updateWasLoaded", 1);
    CancelInvoke(kRetryCall);
    retryPending_ = false;
    retryDelay_ = kFirstRetryDelay;
    lastFailure_.clear();
    if (auto* w = downloadFailedWindow.get()) w->Hide();
    engine::Log::Debug("VERSION " + Package().InstalledVersion());
    LoadEnd.Invoke();
}

void BGContentLoader::OnPackageError(const engine::content::PackageError& error) {
    if (!packageWorking_) return;
    packageWorking_ = false;
    loadingInProcces = false;
    lastFailure_ = error.message;
    engine::Log::Error("CONTENT DOWNLOAD FAILED " + error.message + (error.inner.empty() ? "" : ": " + error.inner));
    if (!invisibleLoad) {
        if (auto* view = loaderView.get()) view->SetActive(false);
        if (auto* w = downloadFailedWindow.get()) w->ShowFailed(error.message);
    }
    // "updateWasLoaded" stays as it was: a player without content still sees the next pass.
    ScheduleRetry();
    // A waiting level goes on with what is installed; without it the player hears it is missing.
    LoadEnd.Invoke();
}

void BGContentLoader::ShowNotDownloaded(int level) {
    if (auto* w = downloadFailedWindow.get()) w->ShowNotDownloaded(level, lastFailure_);
    // The level waits for a pass that brings it; without one it would wait until the next start.
    if (!retryPending_ && !loadingInProcces) ScheduleRetry();
}

void BGContentLoader::ScheduleRetry() {
    CancelInvoke(kRetryCall);
    retryPending_ = true;
    scheduledDelay_ = retryDelay_;
    Invoke(kRetryCall, scheduledDelay_, [this] {
        retryPending_ = false;
        StartLoading();
    });
    retryDelay_ = std::min(retryDelay_ * 2, kLongestRetryDelay);
}

void BGContentLoader::Retry() {
    CancelInvoke(kRetryCall);
    retryPending_ = false;
    // A pass that waits for the connection watch is asked again at once.
    if (online_.Connected()) {
        online_.Reset();
        if (auto* w = requireInternetWindow.get()) w->StopListiner();
        loadingInProcces = false;
    }
    StartLoading();
}

// Brings the downloadable levels up to date in the background, or behind a loading screen when
// the player is already past the built-in levels without them. A failed download keeps what was
// installed, tells a waiting player, and is tried again after a growing delay.
#pragma once

#include <memory>
#include <string>

#include "levels/ContentPackage.h"
#include "levels/DownloadFailedWindow.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "services/connectivity/RequireInternetWindowController.h"

class BGContentLoader : public engine::Behaviour {
public:
    static constexpr int kDownloadedSideLvl = 27;
    // The automatic retry after a failed download: the first delay, doubled after each further
    // failure up to the last, in seconds.
    static constexpr float kFirstRetryDelay = 5;
    static constexpr float kLongestRetryDelay = 300;

    engine::ObjRef<engine::content::PackageLoader> patcherLoader;
    engine::ObjRef<RequireInternetWindowController> requireInternetWindow;
    engine::ObjRef<engine::GameObject> loaderView;
    engine::ObjRef<DownloadFailedWindow> downloadFailedWindow;
    engine::Event<> LoadEnd;
    int downloadedSideLvl = kDownloadedSideLvl;
    bool invisibleLoad = true;
    bool updateFinishLoading = false;
    bool loadingInProcces = false;

    bool UpdateFinishLoading() const { return updateFinishLoading; }
    bool LoadingInProcces() const { return loadingInProcces; }

    // Begins a check-and-download pass unless one is under way.
    void StartLoading();
    int GetCurrentLevel() const;
    int AnyUpdateWasLoaded() const;
    // The level the player is at has no content: says so, offers to fetch it now, and fetches it
    // by itself after the retry delay.
    void ShowNotDownloaded(int level);
    // Seconds until the next automatic retry after a failed download; 0 when none is due.
    float NextRetryDelay() const { return retryPending_ ? scheduledDelay_ : 0; }

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<BGContentLoader>& f) {
        f("patcherLoader", &BGContentLoader::patcherLoader);
        f("requireInternetWindow", &BGContentLoader::requireInternetWindow);
        f("loaderView", &BGContentLoader::loaderView);
        f("downloadFailedWindow", &BGContentLoader::downloadFailedWindow);
    }

protected:
    // The package this loader works with; a stand-in may replace the scene's.
    virtual ContentPackage& Package();
    // Asks for the update information; the answer continues the pass in OnUpdateInfo.
    virtual void RequestUpdate();
    void OnUpdateInfo(const ContentPackage::Info& info);
    void LoadingWorkEnd();
    void DecideVisibility();

private:
    void OnPackageError(const engine::content::PackageError& error);
    void WaitForConnection();
    void Retry();
    // The next automatic pass after the current delay, which then doubles up to the longest.
    void ScheduleRetry();

    std::unique_ptr<ContentPackage> link_;
    engine::Subscription workEnd_, packageError_, online_, retryTap_;
    // The package is updating or loading for the current pass: its work-end or error ends it.
    bool packageWorking_ = false;
    // Passes are numbered so that an answer to an abandoned one is ignored.
    unsigned pass_ = 0;
    bool retryPending_ = false;
    bool afterRestoredConnection_ = false;
    float retryDelay_ = kFirstRetryDelay;
    float scheduledDelay_ = 0;
    std::string lastFailure_;
};

/*
 * Runs interstitial, rewarded and banner ads through one ad network object and turns its
 * notifications into answers for the game and analytics reports. Init picks the network and waits
 * for its initialized notification, which hooks up the ad handlers and requests the first loads. A
 * show answers the caller, muffles the channels and raises an open flag; the first of hidden,
 * display failure or watchdog timeout clears it, so a listener gets at most one close per show.
 * Failed loads are retried after a growing delay, and a hidden or failed ad triggers the next
 * load.
 */
#include "services/ads/AppLovinAdSystem.h"

#include <algorithm>

#include "framework/Frame/MonoInjectionExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"
#include "platform/settings/BuildSettings.h"
#include "services/connectivity/RequireInternetWindowController.h"

namespace {
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";
constexpr const char* kBanner = "banner";
// One timer name shared by the displayed, hidden and pause handlers; they must agree on it to act
// on the same timer.
constexpr const char* kRewardTimer = "reward";
// Names under which the timeouts are invoked and cancelled. Each kind has its own, so closing an
// interstitial leaves a rewarded timeout running.
constexpr const char* kInterstitialWatchdog = "InterstitialWatchdog";
constexpr const char* kRewardedWatchdog = "RewardedWatchdog";
}  // namespace

// Hands out a reference to the function's static, so an assignment through it changes the probe
// for every later report. The default reads isOnline at each call instead of keeping an early
// value.
std::function<bool()>& AppLovinAdSystem::ConnectionProbe() {
    static std::function<bool()> probe = [] { return RequireInternetWindowController::isOnline; };
    return probe;
}

// Doubles by shifting: 1 failure gives 2 s, 3 give 8 s, 6 or more give 64 s. The clamp also turns
// 0 into 2 s and keeps the shift within an int.
float AppLovinAdSystem::BackoffSeconds(int failures) {
    return static_cast<float>(1 << std::clamp(failures, 1, 6));
}

// Without current build settings the keys and unit ids keep the values they already have.
void AppLovinAdSystem::Awake() {
    if (!engine::BuildSettings::HasCurrent()) return;
    const engine::BuildSettings& settings = engine::BuildSettings::Current();
    androidKey = settings.GetString("androidKey");
    iOSKey = settings.GetString("iOSKey");
    interstetialAdUnitId = settings.GetString("interstetialAdUnitId");
    rewardAdUnitId = settings.GetString("rewardAdUnitId");
    bannerAdUnitId = settings.GetString("bannerAdUnitId");
}

// Injection fills tessalAnalytics through InjectFields; while that reference is null the Report
// methods send nothing.
void AppLovinAdSystem::Start() { Framework::MonoInjectionExtension::Inject(*this); }

// Falls back to the global network until Init has stored one. From then on all calls go to the
// object whose notifications are subscribed.
sdk::IAdNetwork& AppLovinAdSystem::Network() const { return network_ ? *network_ : sdk::AdNetwork(); }

void AppLovinAdSystem::Init() {
    engine::Log::Debug("APPLOVIN: Инициализация началась");
    apiSourceKey = androidKey;
    network_ = &sdk::AdNetwork();
    // Subscribed before Initialize, so a notification raised inside that call is not missed. The
    // key also has to be set before it.
    initialized_ = network_->initialized.Subscribe([this] { OnSdkInitialized(); });
    network_->SetSdkKey(apiSourceKey);
    network_->Initialize();
}

void AppLovinAdSystem::OnSdkInitialized() {
    engine::Log::Debug("APPLOVIN: Инициализация завершена");
    sdk::IAdNetwork& n = Network();
    // Starts from an empty list, so a repeated initialized notification replaces the stored
    // subscriptions instead of adding to them.
    subscriptions_.clear();
    auto& i = n.interstitial;
    // The handlers drop the notification's arguments: with a single ad unit per kind, the
    // placement and show state come from the members.
    subscriptions_.push_back(i.clicked.Subscribe([this](std::string) { OnInterstitialClicked(); }));
    subscriptions_.push_back(i.displayed.Subscribe([this](std::string) { OnInterstitialDisplayed(); }));
    subscriptions_.push_back(i.displayFailed.Subscribe([this](std::string, int) { OnInterstitialDisplayFailed(); }));
    subscriptions_.push_back(i.loaded.Subscribe([this](std::string) { OnInterstitialLoaded(); }));
    subscriptions_.push_back(i.loadFailed.Subscribe([this](std::string, int) { OnInterstitialLoadFailed(); }));
    subscriptions_.push_back(i.hidden.Subscribe([this](std::string) { OnInterstitialHidden(); }));
    // Requested after the handlers are in place, so even an immediate loaded or failed answer
    // reaches the retry counter.
    LoadInterstitial();

    subscriptions_.push_back(n.banner.clicked.Subscribe(
        [this](std::string) { ProductAdEvent(sdk::AdAction::Clicked, sdk::AdType::Banner); }));
    // The banner has no retry or watchdog in this class; a failed load is only reported, as a
    // failed show.
    subscriptions_.push_back(n.banner.loadFailed.Subscribe(
        [this](std::string, int) { ProductAdEvent(sdk::AdAction::FailedShow, sdk::AdType::Banner); }));
    // The banner is created once here; ShowBanner and HideBanner then refer to it by the same unit
    // id.
    n.CreateBanner(bannerAdUnitId, sdk::BannerPosition::BottomCenter);
    n.SetBannerBackgroundColor(bannerAdUnitId, sdk::AdColor{1, 1, 1, 1});

    auto& r = n.rewarded;
    subscriptions_.push_back(r.loaded.Subscribe([this](std::string) { OnRewardedLoaded(); }));
    subscriptions_.push_back(r.loadFailed.Subscribe([this](std::string, int) { OnRewardedLoadFailed(); }));
    subscriptions_.push_back(r.displayFailed.Subscribe([this](std::string, int) { OnRewardedDisplayFailed(); }));
    subscriptions_.push_back(r.displayed.Subscribe([this](std::string) { OnRewardedDisplayed(); }));
    subscriptions_.push_back(r.clicked.Subscribe([this](std::string) { OnRewardedClicked(); }));
    subscriptions_.push_back(r.hidden.Subscribe([this](std::string) { OnRewardedHidden(); }));
    subscriptions_.push_back(
        r.rewardReceived.Subscribe([this](std::string, std::string, double) { OnRewardedReward(); }));
    LoadRewarded();
}

void AppLovinAdSystem::LoadInterstitial() { Network().LoadInterstitial(interstetialAdUnitId); }
void AppLovinAdSystem::LoadRewarded() { Network().LoadRewarded(rewardAdUnitId); }

// ---- interstitial

void AppLovinAdSystem::ShowInterstetial(IsLoadedCallback IsLoaded, std::string placement) {
    // With ads disabled the caller is refused before the network is asked, and no availability
    // report is sent.
    if (!AdIsEnable()) {
        Answer(IsLoaded, false);
        return;
    }
    sdk::IAdNetwork& n = Network();
    if (n.IsInterstitialReady(interstetialAdUnitId)) {
        Answer(IsLoaded, true);
        ReportAvailable(kInterstitial, placement, "success");
        // Kept because the later notifications reach their handlers without a placement; the
        // started and watch reports read it from here.
        currentInterstetialPlacementId = placement;
        MuffleChannels();
        // The flag and watchdog are set before the network call, so a failure notified from inside
        // it finds an open show to close and a timeout to cancel.
        interstitialShowOpen_ = true;
        CancelInvoke(kInterstitialWatchdog);
        // If the network stays silent for 10 s, the show is handled as a display failure and the
        // caller is released.
        Invoke(kInterstitialWatchdog, kDisplayTimeout, [this] { OnInterstitialDisplayFailed(); });
        n.ShowInterstitial(interstetialAdUnitId, placement);
    } else {
        // No load is requested here; the load-failed, display-failed and hidden handlers take care
        // of that.
        ReportAvailable(kInterstitial, placement, "not_available");
        Answer(IsLoaded, false);
    }
    engine::Log::Debug("APPLOVIN: Показать межстраничку");
}

// A success ends the run of failures, so the next failed load waits 2 s again.
void AppLovinAdSystem::OnInterstitialLoaded() { interstetialLoadRepeat = 0; }

// The count is raised before the delay is computed: the first failure waits 2 s, the second 4 s.
void AppLovinAdSystem::OnInterstitialLoadFailed() {
    ++interstetialLoadRepeat;
    Invoke("LoadInterstitial", BackoffSeconds(interstetialLoadRepeat), [this] { LoadInterstitial(); });
}

void AppLovinAdSystem::OnInterstitialClicked() {
    ReportWatch(kInterstitial, currentInterstetialPlacementId, "clicked");
    ProductAdEvent(sdk::AdAction::Clicked, sdk::AdType::Interstitial);
}

void AppLovinAdSystem::OnInterstitialDisplayed() {
    ReportStarted(kInterstitial, currentInterstetialPlacementId, "start");
    // Only an open show swaps the 10 s timeout for the 180 s one. A displayed notification that
    // comes after the caller was released is still reported but starts no new timeout.
    if (interstitialShowOpen_) {
        CancelInvoke(kInterstitialWatchdog);
        Invoke(kInterstitialWatchdog, kShowTimeout, [this] { OnInterstitialDisplayFailed(); });
    }
}

// Reached from the network's notification and from both timeouts. The load and reports run each
// time, while the open flag limits the close to one.
void AppLovinAdSystem::OnInterstitialDisplayFailed() {
    LoadInterstitial();
    ReportStarted(kInterstitial, currentInterstetialPlacementId, "fail");
    ProductAdEvent(sdk::AdAction::FailedShow, sdk::AdType::Interstitial);
    UnMuffleChannels();
    // A caller told "loaded" waits for a close: a failed show is a close without a reward.
    CloseInterstitialCaller();
}

void AppLovinAdSystem::OnInterstitialHidden() {
    UnMuffleChannels();
    ProductAdEvent(sdk::AdAction::Show, sdk::AdType::Interstitial);
    if (interstitialAdListener) {
        // Does nothing if a timeout has already released the caller; the watched report still
        // follows.
        CloseInterstitialCaller();
        ReportWatch(kInterstitial, currentInterstetialPlacementId, "watched");
        engine::Log::Debug("APPLOVIN: Межстраничная реклама закрыта");
    } else {
        // Nobody is waiting for a close, but the show has ended: a watchdog left running would
        // later report this ad as failed.
        interstitialShowOpen_ = false;
        CancelInvoke(kInterstitialWatchdog);
    }
    // Also without a listener: otherwise no interstitial would ever load again in this run.
    LoadInterstitial();
}

// The flag and timeout are cleared before the listener runs, so a listener that starts another
// show from its callback does not have the new show's state wiped on return.
void AppLovinAdSystem::CloseInterstitialCaller() {
    if (!interstitialShowOpen_) return;
    interstitialShowOpen_ = false;
    CancelInvoke(kInterstitialWatchdog);
    if (auto* listener = interstitialAdListener.get()) listener->OnInterstitialClosed();
}

// ---- rewarded

bool AppLovinAdSystem::rewardVideoIsLoaded() { return Network().IsRewardedReady(rewardAdUnitId); }

// Does not test AdIsEnable, unlike the interstitial and banner, so rewarded ads can still be shown
// while those are disabled.
void AppLovinAdSystem::ShowRewardedVideo(IsLoadedCallback IsLoaded, std::string placement) {
    if (rewardVideoIsLoaded()) {
        Answer(IsLoaded, true);
        MuffleChannels();
        ReportAvailable(kRewarded, placement, "success");
        currentRewardPlacementId = placement;
        // Set before the network call for the same reason as in ShowInterstetial.
        rewardedShowOpen_ = true;
        CancelInvoke(kRewardedWatchdog);
        Invoke(kRewardedWatchdog, kDisplayTimeout, [this] { OnRewardedDisplayFailed(); });
        Network().ShowRewarded(rewardAdUnitId, placement);
    } else {
        Answer(IsLoaded, false);
        ReportAvailable(kRewarded, placement, "not_available");
    }
    // rewardIsReady tells whether the current show has earned its reward; clearing it keeps an
    // earlier reward from counting for this one.
    rewardIsReady = false;
    engine::Log::Debug("APPLOVIN: Показать видео с наградой");
}

void AppLovinAdSystem::OnRewardedLoaded() { rewardLoadRepeat = 0; }

// Counts apart from the interstitial, so failures of one kind do not lengthen the delay of the
// other.
void AppLovinAdSystem::OnRewardedLoadFailed() {
    ++rewardLoadRepeat;
    Invoke("LoadRewardedAd", BackoffSeconds(rewardLoadRepeat), [this] { LoadRewarded(); });
}

void AppLovinAdSystem::OnRewardedDisplayed() {
    ReportStarted(kRewarded, currentRewardPlacementId, "start");
    // Starts measuring how long the ad stays up; OnRewardedHidden stops the timer and sends the
    // duration.
    if (sdk::Installed()) sdk::ProductAnalytics().StartTimer(kRewardTimer);
    if (rewardedShowOpen_) {
        CancelInvoke(kRewardedWatchdog);
        Invoke(kRewardedWatchdog, kShowTimeout, [this] { OnRewardedDisplayFailed(); });
    }
}

void AppLovinAdSystem::OnRewardedClicked() {
    ReportWatch(kRewarded, currentRewardPlacementId, "clicked");
    ProductAdEvent(sdk::AdAction::Clicked, sdk::AdType::RewardedVideo);
}

// Also the target of both rewarded timeouts. The caller is closed with false, meaning no finished
// view.
void AppLovinAdSystem::OnRewardedDisplayFailed() {
    LoadRewarded();
    ReportStarted(kRewarded, currentRewardPlacementId, "fail");
    ProductAdEvent(sdk::AdAction::FailedShow, sdk::AdType::RewardedVideo);
    UnMuffleChannels();
    CloseRewardedCaller(false);
}

void AppLovinAdSystem::OnRewardedReward() {
    // A caller already released (by the watchdog) has had its close: no reward may follow it.
    if (!rewardedShowOpen_) return;
    auto* listener = rewardedVideoAdListener.get();
    if (!listener) return;
    // Remembered until the ad is hidden, as the close comes separately and must say whether the
    // reward was earned.
    rewardIsReady = true;
    // The network's own reward label and amount are not passed on: the listener gets 0.0 and this
    // object's name.
    listener->OnRewardedVideoFinished(0.0, gameObject().name());
    ReportWatch(kRewarded, currentRewardPlacementId, "watched");
    ProductAdEvent(sdk::AdAction::RewardReceived, sdk::AdType::RewardedVideo);
    engine::Log::Debug("IRONSOURCE: Показ видеорекламы с наградой завершен");
}

void AppLovinAdSystem::OnRewardedHidden() {
    UnMuffleChannels();
    if (rewardedVideoAdListener) {
        // A viewer who leaves before the reward gives false here, one who earned it gives true.
        CloseRewardedCaller(rewardIsReady);
        if (sdk::Installed()) {
            std::int64_t duration = sdk::ProductAnalytics().StopTimer(kRewardTimer);
            sdk::ProductAnalytics().AddAdEvent(sdk::AdAction::Show, sdk::AdType::RewardedVideo, kNetworkName, "reward",
                                               duration);
        }
    } else {
        rewardedShowOpen_ = false;
        CancelInvoke(kRewardedWatchdog);
    }
    // Also without a listener: otherwise no rewarded ad would ever load again in this run.
    LoadRewarded();
}

// Same order as CloseInterstitialCaller: state first, listener last.
void AppLovinAdSystem::CloseRewardedCaller(bool finished) {
    if (!rewardedShowOpen_) return;
    rewardedShowOpen_ = false;
    CancelInvoke(kRewardedWatchdog);
    if (auto* listener = rewardedVideoAdListener.get()) listener->OnRewardedVideoClosed(finished);
}

// Stops the reward timer while the application is paused, so that time is not counted as viewing.
void AppLovinAdSystem::OnApplicationPause(bool paused) {
    if (!sdk::Installed()) return;
    if (paused) sdk::ProductAnalytics().PauseTimer(kRewardTimer);
    else sdk::ProductAnalytics().ResumeTimer(kRewardTimer);
}

// ---- banner

void AppLovinAdSystem::ShowBanner(std::string placement) {
    if (!AdIsEnable()) return;
    Network().ShowBanner(bannerAdUnitId);
    // Reported straight after the request, since no displayed notification is subscribed for
    // banners.
    ReportWatch(kBanner, placement, "watched");
    engine::Log::Debug("APPLOVIN: Показать баннер");
}

// Works with ads disabled too, so a banner already on screen can be taken down after they are
// switched off.
void AppLovinAdSystem::HideBanner() {
    Network().HideBanner(bannerAdUnitId);
    engine::Log::Debug("APPLOVIN: Скрыть баннер");
}

// ---- reports

void AppLovinAdSystem::ReportAvailable(const char* adType, const std::string& placement, const char* result) {
    // The connection is probed only when there is an analytics object to receive it. The last
    // false leaves the event in the publisher's buffer without forcing a send.
    if (auto* t = tessalAnalytics.get()) t->VideoAdsAvailable(adType, placement, result, ConnectionProbe()(), false);
}

void AppLovinAdSystem::ReportStarted(const char* adType, const std::string& placement, const char* result) {
    if (auto* t = tessalAnalytics.get()) t->VideoAdsStarted(adType, placement, result, ConnectionProbe()(), false);
}

void AppLovinAdSystem::ReportWatch(const char* adType, const std::string& placement, const char* result) {
    if (auto* t = tessalAnalytics.get()) t->VideoAdsWatch(adType, placement, result, ConnectionProbe()(), false);
}

// Feeds the product analytics, apart from the Report methods. The placement sent is a fixed word
// per ad type, not the one the game passed.
void AppLovinAdSystem::ProductAdEvent(sdk::AdAction action, sdk::AdType type) {
    if (!sdk::Installed()) return;
    const char* placement = type == sdk::AdType::Interstitial ? "interstitial"
                            : type == sdk::AdType::RewardedVideo ? "reward"
                                                                 : "banner";
    sdk::ProductAnalytics().AddAdEvent(action, type, kNetworkName, placement);
}

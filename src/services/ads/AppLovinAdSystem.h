// The ad system on the ad-mediation layer: one interstitial and one rewarded ad kept loaded with
// a back-off per kind, the channels muffled while an ad is on screen, every step reported.
#pragma once

#include <functional>
#include <string>

#include "framework/Ads/BaseAdSystem.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/ProductAnalytics.h"
#include "services/analytics/TessalAnalytics.h"

class AppLovinAdSystem : public Framework::Managers::Ads::BaseAdSystem, public di::IInjectable {
public:
    // A caller answered true is released by this long without a displayed or failed notification,
    // and by kShowTimeout after the ad was displayed without being hidden.
    static constexpr float kDisplayTimeout = 10.0f;
    static constexpr float kShowTimeout = 180.0f;
    static constexpr const char* kNetworkName = "IronSource";

    // Whether the device has any network at all, for the reports: the last connection probe's
    // answer unless a host says otherwise.
    static std::function<bool()>& ConnectionProbe();
    // The delay before the next load after `failures` failed loads in a row: 2, 4 ... 64 s.
    static float BackoffSeconds(int failures);

    void InjectFields(di::Injector& in) override { in(tessalAnalytics); }
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void Init() override;
    bool rewardVideoIsLoaded() override;
    void ShowInterstetial(IsLoadedCallback IsLoaded, std::string placement) override;
    void ShowRewardedVideo(IsLoadedCallback IsLoaded, std::string placement) override;
    std::pair<std::string, double> GetRewardParameters() override { return {"", 0.0}; }
    void ShowBanner(std::string placement) override;
    void HideBanner() override;

    static void Describe(engine::Fields<AppLovinAdSystem>&) {}

    engine::ObjRef<TessalAnalytics> tessalAnalytics;
    std::string androidKey;
    std::string iOSKey;
    std::string apiSourceKey;
    bool rewardIsReady = false;
    std::string interstetialAdUnitId;
    std::string currentInterstetialPlacementId;
    int interstetialLoadRepeat = 0;
    std::string rewardAdUnitId;
    std::string currentRewardPlacementId;
    int rewardLoadRepeat = 0;
    std::string bannerAdUnitId;

private:
    sdk::IAdNetwork& Network() const;
    void OnSdkInitialized();
    void LoadInterstitial();
    void LoadRewarded();

    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialClicked();
    void OnInterstitialHidden();
    void CloseInterstitialCaller();

    void OnRewardedLoaded();
    void OnRewardedLoadFailed();
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed();
    void OnRewardedClicked();
    void OnRewardedReward();
    void OnRewardedHidden();
    void CloseRewardedCaller(bool finished);

    void ReportAvailable(const char* adType, const std::string& placement, const char* result);
    void ReportStarted(const char* adType, const std::string& placement, const char* result);
    void ReportWatch(const char* adType, const std::string& placement, const char* result);
    void ProductAdEvent(sdk::AdAction action, sdk::AdType type);

    sdk::IAdNetwork* network_ = nullptr;
    // A show answered true whose caller has not had its close yet.
    bool interstitialShowOpen_ = false;
    bool rewardedShowOpen_ = false;
    engine::Subscription initialized_;
    std::vector<engine::Subscription> subscriptions_;
};

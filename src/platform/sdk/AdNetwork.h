// The ad-mediation layer the game's ad system stands on: one interstitial, one rewarded and one
// banner ad unit, with load, ready, show and hide, and the notifications a mediation SDK sends.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace sdk {

enum class AdKind { Interstitial, Rewarded, Banner };
enum class BannerPosition { BottomCenter };

struct AdColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// Error codes the notifications carry.
inline constexpr int kNoFill = 204;
inline constexpr int kNotInitialized = -1;
inline constexpr int kDisplayFailed = -23;
inline constexpr int kNothingToShow = -24;

struct FullScreenAdNotifications {
    engine::Event<std::string> loaded;
    engine::Event<std::string, int> loadFailed;  // ad unit, error code
    engine::Event<std::string> displayed;
    engine::Event<std::string, int> displayFailed;
    engine::Event<std::string> clicked;
    engine::Event<std::string> hidden;
};

struct RewardedAdNotifications : FullScreenAdNotifications {
    engine::Event<std::string, std::string, double> rewardReceived;  // ad unit, reward label, amount
};

struct BannerNotifications {
    engine::Event<std::string> clicked;
    engine::Event<std::string, int> loadFailed;
};

// Every notification is delivered on the main thread, never from inside the call that caused it.
class IAdNetwork {
public:
    virtual ~IAdNetwork();

    virtual void SetSdkKey(std::string key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewarded(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    engine::Event<> initialized;
    FullScreenAdNotifications interstitial;
    RewardedAdNotifications rewarded;
    BannerNotifications banner;
};

}  // namespace sdk

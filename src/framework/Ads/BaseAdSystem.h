// The one place through which the game shows ads: the ads-enabled flag, the audio channels to
// muffle while an ad is on screen, and the single registered listener of each ad kind.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "framework/Ads/ListenerHandle.h"
#include "framework/Interfaces/IAudioSystem.h"
#include "framework/Interfaces/IInterstitialAdListener.h"
#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "framework/Security/SafeInt.h"
#include "platform/time/Behaviour.h"

namespace Framework::Managers::Ads {

class BaseAdSystem : public engine::Behaviour {
public:
    // Answered exactly once, before the show request returns.
    using IsLoadedCallback = std::function<void(bool)>;
    static constexpr const char* kAdEnableStatusKey = "adEnableStatus";

    virtual void Init() = 0;
    virtual bool rewardVideoIsLoaded() = 0;
    virtual void ShowInterstetial(IsLoadedCallback IsLoaded, std::string placement) = 0;
    virtual void ShowRewardedVideo(IsLoadedCallback IsLoaded, std::string placement) = 0;
    virtual std::pair<std::string, double> GetRewardParameters() = 0;
    virtual void ShowBanner(std::string placement) = 0;
    virtual void HideBanner() = 0;

    bool AdIsEnable() const { return adEnableStatus.GetValue() == 1; }
    void loadAdEnableStatus();
    void SetupAudioSystem(IAudioSystem* _soundSystem, IAudioSystem* _musicSystem);
    void DisableAds();
    void SetRewardedVideoCallbacks(Interfaces::IRewardedVideoAdListener* listener) { rewardedVideoAdListener.Set(listener); }
    void SetInterstitialCallbacks(Interfaces::IInterstitialAdListener* listener) { interstitialAdListener.Set(listener); }

protected:
    // Muffles or unmuffles the sound channel, then the music channel.
    void MuffleChannels();
    void UnMuffleChannels();
    static void Answer(const IsLoadedCallback& IsLoaded, bool loaded) {
        if (IsLoaded) IsLoaded(loaded);
    }

    // Zero until the set-up loads it, which reads as disabled.
    Security::SafeInt adEnableStatus;
    ListenerHandle<Interfaces::IRewardedVideoAdListener> rewardedVideoAdListener;
    ListenerHandle<Interfaces::IInterstitialAdListener> interstitialAdListener;
    ListenerHandle<IAudioSystem> soundAudioSystem;
    ListenerHandle<IAudioSystem> musicAudioSystem;
};

}  // namespace Framework::Managers::Ads

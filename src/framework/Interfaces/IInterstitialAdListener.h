// The one registered listener of the current interstitial.
#pragma once

namespace Framework::Interfaces {

class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener();

    virtual void OnInterstitialLoaded(bool isPrecache) = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialFailedToLoad() = 0;
};

}  // namespace Framework::Interfaces

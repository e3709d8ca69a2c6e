// The one registered listener of the current rewarded show: the reward is granted in
// OnRewardedVideoFinished, the close comes after it. Most listeners only pay, so the other
// notifications do nothing unless a listener needs them.
#pragma once

#include <string>

namespace Framework::Interfaces {

class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener();

    virtual void OnRewardedVideoLoaded() {}
    virtual void OnRewardedVideoShown() {}
    virtual void OnRewardedVideoFailedToLoad() {}
    virtual void OnRewardedVideoClosed(bool /*finished*/) {}
    virtual void OnRewardedVideoFinished(double amount, std::string name) = 0;
};

}  // namespace Framework::Interfaces

// The one registered listener of the current rewarded show: the reward is granted in
// OnRewardedVideoFinished, the close comes after it.
#pragma once

#include <string>

namespace Framework::Interfaces {

class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener();

    virtual void OnRewardedVideoLoaded() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoFinished(double amount, std::string name) = 0;
};

}  // namespace Framework::Interfaces

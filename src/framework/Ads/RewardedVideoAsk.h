// One rewarded video asked for on a listener's behalf. The ad system tells the registered listener
// of every finish, also a second report of the same video; a window pays only for a video it
// asked for and that was shown, and only once.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "framework/Ads/BaseAdSystem.h"

namespace Framework::Managers::Ads {

class RewardedVideoAsk {
public:
    // Makes `listener` the one told about the video and asks for it; `shown` runs when one is.
    void Ask(BaseAdSystem& ads, Interfaces::IRewardedVideoAdListener& listener, std::string placement,
             std::function<void()> shown) {
        ads.SetRewardedVideoCallbacks(&listener);
        ads.ShowRewardedVideo(
            [this, shown = std::move(shown)](bool loaded) {
                if (!loaded) return;
                awaiting_ = true;
                if (shown) shown();
            },
            std::move(placement));
    }

    // True for the first finish report after a shown video: the one that pays.
    bool TakeFinish() { return std::exchange(awaiting_, false); }
    // The window closed: a late report of its video pays nothing.
    void Forget() { awaiting_ = false; }

private:
    bool awaiting_ = false;
};

}  // namespace Framework::Managers::Ads

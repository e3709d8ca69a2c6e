// The flow of a window that offers a reward for a rewarded video: Get asks for the video, a
// finished one pays once, is reported and closes the window; the lose-it button, shown only a
// while after each opening, closes it without pay. Each window's controller says what it pays.
#pragma once

#include <memory>
#include <string>

#include "framework/Ads/RewardedVideoAsk.h"
#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/render/Sprite.h"
#include "platform/time/Behaviour.h"

class RewardedOfferView;
namespace Framework::Managers::Ads {
class BaseAdSystem;
}
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class RewardedOfferController : public engine::Behaviour,
                                public di::IInjectable,
                                public Framework::Interfaces::IRewardedVideoAdListener {
public:
    static constexpr const char* kShowLooseItTimer = "ShowLooseIt";

    engine::ObjRef<Framework::Managers::Ads::BaseAdSystem> baseAdSystem;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    float showLooseItTime = 2.0f;

    void Hide();
    void GetBtnClickAction();
    void LooseBtnClickAction();
    virtual void GiveReward() = 0;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    void OnRewardedVideoFinished(double amount, std::string name) override;

protected:
    struct Terms {
        const char* placement;    // of the rewarded video
        const char* rewardEvent;  // reported between REWARD START and REWARD FINISH when it pays
    };
    explicit RewardedOfferController(Terms terms) : terms_(terms) {}

    void Open(std::shared_ptr<engine::Sprite> picture);

    virtual RewardedOfferView* Window() = 0;
    // Whether there is anything to ask a video for.
    virtual bool HasReward() const { return true; }
    virtual void Declined() {}
    virtual void Closed() {}

private:
    void Send(const std::string& name);

    Terms terms_;
    engine::Subscription get_, loose_;
    Framework::Managers::Ads::RewardedVideoAsk reward_;
};

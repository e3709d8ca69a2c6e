// The rewarded resume of the lose screen: a six-second countdown, and the video that earns the
// resume. It only reports; the lose flow decides what follows.
#pragma once

#include <string>

#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ResumeRewardView;
namespace Framework::Managers::Ads {
class BaseAdSystem;
}
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class ResumeRewardController : public engine::Behaviour,
                               public di::IInjectable,
                               public Framework::Interfaces::IRewardedVideoAdListener {
public:
    static constexpr const char* kRewardedPlacement = "reset_wrong_choose";

    engine::ObjRef<ResumeRewardView> resumeRewardView;
    engine::ObjRef<Framework::Managers::Ads::BaseAdSystem> baseAdSystem;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    float resumeWaitTime = 0;
    float defResumeWaitTime = 6.0f;
    engine::Event<> RewardShowedSucces;
    engine::Event<> RewardShowedFailled;
    engine::Event<> OnTimeEnd;
    bool isWork = false;

    void Show();
    void Hide();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoFinished(double amount, std::string name) override;

    static void Describe(engine::Fields<ResumeRewardController>&) {}

private:
    void ResumeBtnClicked();
    void ShowTime();
    void Send(const std::string& name, const char* category);

    // Set by a show of this controller's own request: the close of the video belongs to this
    // lose screen only once.
    bool videoPending_ = false;
    engine::Subscription resume_;
};

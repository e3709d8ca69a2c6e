// Coins for a rewarded video, offered when the player taps a find hidden in a level: a finished
// video pays and closes the window, the lose-it button (shown after a moment) puts every find of
// the level back.
#pragma once

#include <memory>
#include <string>

#include "framework/Ads/RewardedVideoAsk.h"
#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class LuckyFindView;
class CoinValueModel;
namespace Framework::Managers::Ads {
class BaseAdSystem;
}
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class LuckyFindController : public engine::Behaviour,
                            public di::IInjectable,
                            public Framework::Interfaces::IRewardedVideoAdListener {
public:
    static constexpr const char* kRewardedPlacement = "get_lucky_find";
    static constexpr const char* kShowLooseIt = "ShowLooseIt";

    engine::ObjRef<LuckyFindView> giftRewardGiverView;
    engine::ObjRef<Framework::Managers::Ads::BaseAdSystem> baseAdSystem;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    // A shared plain instance of the scene's container, alive as long as the scene.
    CoinValueModel* coinValueModel = nullptr;

    engine::Event<> OnLooseBtnClicked;
    int coinRewardValue = 300;
    float showLooseItTime = 2.0f;

    void Show(std::shared_ptr<engine::Sprite> _luckyFindImg);
    void Hide();
    void GetBtnClickAction();
    void LooseBtnClickAction();
    void GiveReward();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    void OnRewardedVideoFinished(double amount, std::string name) override;

    static void Describe(engine::Fields<LuckyFindController>&) {}

private:
    void Send(const std::string& name);

    engine::Subscription get_, loose_;
    Framework::Managers::Ads::RewardedVideoAsk reward_;
};

// Coins for a rewarded video, offered by the shop to a player short of a price: a finished video
// pays and closes the offer, the close button closes it without pay.
#pragma once

#include <string>

#include "framework/Ads/RewardedVideoAsk.h"
#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class CoinRewardOfferView;
class CoinValueModel;
namespace Framework::Managers::Ads {
class BaseAdSystem;
}
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class CoinRewardOfferController : public engine::Behaviour,
                                  public di::IInjectable,
                                  public Framework::Interfaces::IRewardedVideoAdListener {
public:
    static constexpr const char* kRewardedPlacement = "get_coin_shop";

    engine::ObjRef<CoinRewardOfferView> view;
    engine::ObjRef<Framework::Managers::Ads::BaseAdSystem> baseAdSystem;
    // A shared plain instance of the scene's container, alive as long as the scene.
    CoinValueModel* coinValueModel = nullptr;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    int coinReward = 200;

    void Show();
    void Hide();
    void GetBtnClickAction();
    void CloseBtnClickAction();
    void GiveReward();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    void OnRewardedVideoFinished(double amount, std::string name) override;

    static void Describe(engine::Fields<CoinRewardOfferController>&) {}

private:
    void Send(const std::string& name);

    engine::Subscription get_, close_;
    Framework::Managers::Ads::RewardedVideoAsk reward_;
};

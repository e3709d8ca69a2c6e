// Offers a gift range's prize for a rewarded video over the win screen: a finished video unlocks
// the element in the shop and dresses the hero in it; the lose-it button, shown after a pause,
// lets it go. Either way the win screen comes back.
#pragma once

#include <optional>
#include <string>

#include "framework/Ads/RewardedVideoAsk.h"
#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "meta/gifts/GiftPrizeGiverFactoryData.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GiftRewardGiverView;
class GameWinView;
class CostumizationSystemController;
namespace Framework::Managers::Ads {
class BaseAdSystem;
}
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class GiftRewardGiverController : public engine::Behaviour,
                                  public di::IInjectable,
                                  public Framework::Interfaces::IRewardedVideoAdListener {
public:
    static constexpr const char* kRewardedPlacement = "get_gift";
    static constexpr const char* kShowLooseItTimer = "ShowLooseIt";

    engine::ObjRef<GiftRewardGiverView> giftRewardGiverView;
    engine::ObjRef<Framework::Managers::Ads::BaseAdSystem> baseAdSystem;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    engine::ObjRef<CostumizationSystemController> costumizationSystemController;
    engine::ObjRef<GameWinView> gameWinView;
    // The range on offer; its prize is the element.
    std::optional<GiftPrizeGiverFactoryData> prize;
    engine::Event<> OnClosed;
    float showLooseItTime = 2.0f;

    void Show(const GiftPrizeGiverFactoryData& _prizeData);
    void Hide();
    void GetBtnClickAction();
    void LooseBtnClickAction();
    void GiveReward();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    void OnRewardedVideoFinished(double amount, std::string name) override;

    static void Describe(engine::Fields<GiftRewardGiverController>&) {}

private:
    void Send(const std::string& name);

    engine::Subscription get_, loose_;
    Framework::Managers::Ads::RewardedVideoAsk reward_;
};

// The free state of a shop cell: a press plays a rewarded video, and its end gives and wears the
// element. Nothing happens while no video is ready.
#pragma once

#include <string>

#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "meta/shop/ShopItemPressState.h"

class CostumizationSystemController;
namespace Framework::Managers::Ads {
class BaseAdSystem;
}
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class ShopItemFreeState : public ShopItemPressState, public Framework::Interfaces::IRewardedVideoAdListener {
public:
    static constexpr const char* kRewardedPlacement = "get_free_item";

    engine::ObjRef<CostumizationSystemController> costumizationSystemController;
    engine::ObjRef<Framework::Managers::Ads::BaseAdSystem> baseAdSystem;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;

    void InjectFields(di::Injector& in) override;

    void OnRewardedVideoFinished(double amount, std::string name) override;

    static void Describe(engine::Fields<ShopItemFreeState>& f) { f.Inherit<ShopItemPressState>(); }

protected:
    void OnPressed() override;

private:
    void Send(const std::string& name, const char* category = nullptr);
};

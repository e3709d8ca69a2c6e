// The for-sale state of a shop cell: the price in coins, red while the balance is short of it.
// A press buys and wears the element, or opens the coin offer when the coins do not suffice.
#pragma once

#include "meta/shop/ShopItemPressState.h"
#include "platform/ui/Text.h"

class CostumizationSystemController;
class CoinRewardOfferController;
class CoinValueModel;
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class ShopItemBuyState : public ShopItemPressState {
public:
    engine::ObjRef<CostumizationSystemController> costumizationSystemController;
    engine::ObjRef<CoinRewardOfferController> coinRewardOfferController;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    // A shared plain instance of the scene's container, alive as long as the scene.
    CoinValueModel* coinValueModel = nullptr;
    engine::ObjRef<engine::Text> priceText;
    int price = 0;
    bool isWasBuyed = false;

    static constexpr engine::Color kAffordable = engine::Color::White();
    static constexpr engine::Color kShort{1, 0.16f, 0.16f, 1};

    void Enable(engine::Button* _button, CostumizationDBController::Element _element, int _price);
    void Buy();
    void UpdatePriceColor();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ShopItemBuyState>& f) {
        f.Inherit<ShopItemPressState>();
        f("priceText", &ShopItemBuyState::priceText);
    }

protected:
    void OnPressed() override;

private:
    engine::Subscription coins_;
};

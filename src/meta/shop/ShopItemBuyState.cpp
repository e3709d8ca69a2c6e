/*
 * Sells one element for coins. Enable hands over the button, element and price; a press then
 * either opens the coin offer or stores the purchase, equips the element and reports both steps.
 * The price colour follows the shared coin balance through a subscription held from Start to
 * OnDestroy.
 */
#include "meta/shop/ShopItemBuyState.h"

#include <optional>
#include <string>

#include "framework/Models/CoinValueModel.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "meta/offers/CoinRewardOfferController.h"
#include "meta/shop/ShopItemFlags.h"
#include "platform/prefs/PlayerPrefs.h"

void ShopItemBuyState::InjectFields(di::Injector& in) {
    in(costumizationSystemController);
    in(coinRewardOfferController);
    in(statisticSystemController);
    in(coinValueModel);
}

void ShopItemBuyState::Start() {
    ShopItemPressState::Start();
    if (coinValueModel) coins_ = coinValueModel->OnValueChanged.Subscribe([this] { UpdatePriceColor(); });
    // Colours the price once now, because an Enable that ran before coinValueModel was injected
    // left the colour untouched.
    UpdatePriceColor();
}

void ShopItemBuyState::OnDestroy() {
    coins_.Reset();
    ShopItemPressState::OnDestroy();
}

void ShopItemBuyState::Enable(engine::Button* _button, CostumizationDBController::Element _element, int _price) {
    ShopItemPressState::Enable(_button, _element);
    // Stored before UpdatePriceColor, which compares the balance with it.
    price = _price;
    if (auto* t = priceText.get()) t->text = std::to_string(price);
    UpdatePriceColor();
}

void ShopItemBuyState::UpdatePriceColor() {
    auto* t = priceText.get();
    if (!t || !coinValueModel) return;
    // A balance equal to the price suffices: at a price of 100, 99 coins give kShort and 100 give
    // kAffordable.
    t->color = coinValueModel->CurrentValue() < price ? kShort : kAffordable;
}

void ShopItemBuyState::Buy() {
    // Blocks a second press from charging again.
    isWasBuyed = true;
    if (element) engine::PlayerPrefs::SetInt(shopflags::BuyStatusKey(element->elementId), 1);
}

void ShopItemBuyState::OnPressed() {
    if (isWasBuyed || !element || !coinValueModel) return;
    // The same comparison as in UpdatePriceColor, so the colour and the press agree. When short,
    // nothing is spent or stored.
    if (coinValueModel->CurrentValue() < price) {
        if (auto* offer = coinRewardOfferController.get()) offer->Show();
        return;
    }
    {
        // The owned flag and the lower balance are one change: a game that died between them
        // would keep the element and give the coins back.
        auto save = engine::PlayerPrefs::Group();
        Buy();
        coinValueModel->DecValue(price);
        coinValueModel->Save();
        // Ends the group before equipping and reporting, so the purchase is complete by the time
        // other systems react to it.
        save.Commit();
    }
    auto* stats = statisticSystemController.get();
    if (stats) stats->SendEvent("BUY SKIN: " + element->elementId, std::nullopt, std::nullopt);
    if (auto* system = costumizationSystemController.get()) system->Equip(element->slot, element->elementId);
    if (stats) stats->SendEvent("EQUIP SKIN: " + element->elementId, std::nullopt, std::nullopt);
}

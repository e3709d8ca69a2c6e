/*
 * Wears an owned element when its cell is pressed: the event goes to statistics first, then the
 * costume system equips it in the element's own slot. Without an element neither happens.
 */
#include "meta/shop/ShopItemNormalState.h"

#include <optional>

#include "framework/Statistics/StatisticSystemController.h"
#include "meta/costumes/CostumizationSystemController.h"

void ShopItemNormalState::InjectFields(di::Injector& in) {
    in(costumizationSystemController);
    in(statisticSystemController);
}

void ShopItemNormalState::OnPressed() {
    if (!element) return;
    if (auto* s = statisticSystemController.get())
        s->SendEvent("EQUIP SKIN: " + element->elementId, std::nullopt, std::nullopt);
    if (auto* system = costumizationSystemController.get()) system->Equip(element->slot, element->elementId);
}

// The owned state of a shop cell: a press wears the element.
#pragma once

#include "meta/shop/ShopItemPressState.h"

class CostumizationSystemController;
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class ShopItemNormalState : public ShopItemPressState {
public:
    // Filled by InjectFields, not from the scene: Describe passes on only the inherited fields.
    engine::ObjRef<CostumizationSystemController> costumizationSystemController;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;

    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<ShopItemNormalState>& f) { f.Inherit<ShopItemPressState>(); }

protected:
    // Reached through the click handler that the base's Enable subscribes, which calls
    // EnsureInjected first, so injection has been asked for by then.
    void OnPressed() override;
};

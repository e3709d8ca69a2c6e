// One costume element in the shop's list: its icon and the one of its four states that its
// flags and the worn list give. A scenario names the cell by its element id
// (`ShopItemCell[jungleTop].itemBtn`).
#pragma once

#include <string>

#include "meta/costumes/CostumizationDBController.h"
#include "meta/costumes/CostumizationSlotTypeEnum.h"
#include "meta/shop/ShopItemBuyState.h"
#include "meta/shop/ShopItemEquipState.h"
#include "meta/shop/ShopItemFreeState.h"
#include "meta/shop/ShopItemNormalState.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class CostumizationSystemController;

class ShopItemCell : public engine::Behaviour {
public:
    CostumizationDBController::Element costumizationData = nullptr;
    engine::ObjRef<engine::Image> itemIcon;
    engine::ObjRef<engine::Button> itemBtn;
    engine::ObjRef<CostumizationSystemController> costumizationSystemController;
    engine::ObjRef<ShopItemNormalState> buyedState;
    engine::ObjRef<ShopItemBuyState> buyState;
    engine::ObjRef<ShopItemEquipState> equipState;
    engine::ObjRef<ShopItemFreeState> freeState;
    CostumizationSlotTypeEnum itemSlot = CostumizationSlotTypeEnum::HAIR;
    std::string itemId;

    int itemPrice() const { return costumizationData ? costumizationData->price : 0; }
    bool avaibleForReward() const { return costumizationData && costumizationData->avaibleForReward; }

    void Init(CostumizationSystemController& system, CostumizationDBController::Element element);
    bool ItemIsUnlocked() const;
    bool IsBuyed() const;
    void UpdateState(CostumizationSlotTypeEnum slot);
    void SetEquipState();
    void SetNormalState();
    void SetFreeState();
    void SetBuyState();
    void Show();
    void Hide();

    std::string ScenarioKey() const override { return itemId; }

    static void Describe(engine::Fields<ShopItemCell>& f) {
        f("itemIcon", &ShopItemCell::itemIcon);
        f("itemBtn", &ShopItemCell::itemBtn);
        f("buyedState", &ShopItemCell::buyedState);
        f("buyState", &ShopItemCell::buyState);
        f("equipState", &ShopItemCell::equipState);
        f("freeState", &ShopItemCell::freeState);
    }

private:
    enum class State { Normal, Buy, Equip, Free };
    // Every state but `on` is disabled and `on` enabled, in the fixed order normal, buy, worn,
    // free: the handlers on the shared button follow that order.
    void SetState(State on);
};

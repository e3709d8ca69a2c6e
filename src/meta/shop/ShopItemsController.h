// The shop's list: one cell per catalogue element, made once, of which only the chosen slot's
// show; every equip re-states them, so the worn mark moves with it.
#pragma once

#include <vector>

#include "meta/costumes/CostumizationDBController.h"
#include "meta/costumes/CostumizationSlotTypeEnum.h"
#include "meta/shop/ShopCategoryController.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class CostumizationSystemController;
class ShopItemCell;

class ShopItemsController : public engine::Behaviour, public di::IInjectable {
public:
    std::vector<engine::ObjRef<ShopItemCell>> shopItemCellList;
    // Kept for the designers' wiring; nothing raises it.
    engine::Event<CostumizationSlotTypeEnum> CategoryChangedAction;
    engine::ObjRef<ShopCategoryController> shopCategoryController;
    engine::ObjRef<engine::Transform> listContainer;
    engine::ObjRef<engine::GameObject> itemCellPrefab;
    std::vector<CostumizationDBController::Element> costumizationSpriteMeshDatas;
    engine::ObjRef<CostumizationSystemController> costumizationSystemController;
    CostumizationSlotTypeEnum currentSlot = CostumizationSlotTypeEnum::HAT;

    void CreateItemList();
    void ChangeCategory(CostumizationSlotTypeEnum slot);
    void OnEquiped();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ShopItemsController>& f) {
        f("shopCategoryController", &ShopItemsController::shopCategoryController);
        f("listContainer", &ShopItemsController::listContainer);
        f("itemCellPrefab", &ShopItemsController::itemCellPrefab);
    }

private:
    void UpdateAll(CostumizationSlotTypeEnum slot);
    // Only elements of the slots the tabs offer get a cell: any other could never show, and a
    // second cell of the same element (the other shop's) would make its scenario name ambiguous.
    void KeepTheTabsSlots();
    // The list's first row at the top of its view.
    void ShowListTop();

    engine::Subscription equiped_, category_;
};

/*
 * Collects the tabs below it in Awake and sends each press through ChangeCategory, which updates
 * the looks and announces the slot.
 */
#include "meta/shop/ShopCategoryController.h"

#include "meta/shop/ShopCategoryButton.h"

void ShopCategoryController::Awake() {
    shopCategoryButtons.clear();
    for (auto* button : GetComponentsInChildren<ShopCategoryButton>()) {
        shopCategoryButtons.emplace_back(button);
        clicks_.push_back(button->CategoryBtnClickedAction.Subscribe(
            [this](CostumizationSlotTypeEnum slot) { CategoryChoosed(slot); }));
    }
    // Announces the first slot during Awake already; a listener that subscribes later misses it
    // and has to read CurrentSlot().
    ChangeCategory(startDirectory);
}

void ShopCategoryController::OnDestroy() { clicks_.clear(); }

void ShopCategoryController::CategoryChoosed(CostumizationSlotTypeEnum slot) { ChangeCategory(slot); }

void ShopCategoryController::ChangeCategory(CostumizationSlotTypeEnum slot) {
    // Set before the event, so that a listener calling CurrentSlot() gets the new slot.
    current_ = slot;
    for (auto& ref : shopCategoryButtons) {
        auto* button = ref.get();
        if (!button) continue;
        if (button->slot == slot) button->SetChoosedState();
        else button->SetNotChoosedState();
    }
    CategoryChangedAction.Invoke(slot);
}

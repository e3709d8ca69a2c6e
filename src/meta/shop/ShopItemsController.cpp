#include "meta/shop/ShopItemsController.h"

#include <set>

#include "framework/Frame/MonoInjectionExtension.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "meta/shop/ShopCategoryButton.h"
#include "meta/shop/ShopCategoryController.h"
#include "meta/shop/ShopItemCell.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ScrollRect.h"

void ShopItemsController::InjectFields(di::Injector& in) { in(costumizationSystemController); }

void ShopItemsController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    auto* system = costumizationSystemController.get();
    if (!system) return;
    // The tabs chose their first slot when they awoke, before this list could hear it: a shop whose
    // first tab is not the hat's would list hats under it.
    if (auto* categories = shopCategoryController.get()) currentSlot = categories->CurrentSlot();
    costumizationSpriteMeshDatas = system->GetAllDatas();
    KeepTheTabsSlots();
    CreateItemList();
    for (std::size_t i = 0; i < shopItemCellList.size(); ++i) {
        auto* cell = shopItemCellList[i].get();
        if (!cell) continue;
        cell->Init(*system, costumizationSpriteMeshDatas[i]);
        cell->UpdateState(currentSlot);
    }
    ShowListTop();
    equiped_ = system->OnEquiped.Subscribe([this] { OnEquiped(); });
    if (auto* categories = shopCategoryController.get())
        category_ = categories->CategoryChangedAction.Subscribe(
            [this](CostumizationSlotTypeEnum slot) { ChangeCategory(slot); });
}

void ShopItemsController::OnDestroy() {
    equiped_.Reset();
    category_.Reset();
}

void ShopItemsController::KeepTheTabsSlots() {
    auto* categories = shopCategoryController.get();
    if (!categories || categories->shopCategoryButtons.empty()) return;
    std::set<CostumizationSlotTypeEnum> slots;
    for (auto& ref : categories->shopCategoryButtons)
        if (auto* button = ref.get()) slots.insert(button->slot);
    std::erase_if(costumizationSpriteMeshDatas,
                  [&](CostumizationDBController::Element e) { return !e || !slots.contains(e->slot); });
}

void ShopItemsController::CreateItemList() {
    shopItemCellList.clear();
    auto* prefab = itemCellPrefab.get();
    if (!prefab) return;
    auto* parent = listContainer.get() ? &listContainer->gameObject() : &gameObject();
    for (std::size_t i = 0; i < costumizationSpriteMeshDatas.size(); ++i) {
        auto& copy = engine::Instantiate(*prefab, parent);
        shopItemCellList.emplace_back(copy.GetComponent<ShopItemCell>());
    }
}

void ShopItemsController::UpdateAll(CostumizationSlotTypeEnum slot) {
    for (auto& ref : shopItemCellList)
        if (auto* cell = ref.get()) cell->UpdateState(slot);
}

void ShopItemsController::ChangeCategory(CostumizationSlotTypeEnum slot) {
    currentSlot = slot;
    UpdateAll(slot);
    // Another slot's list read from where the last one was scrolled to would hide its first row.
    ShowListTop();
}

void ShopItemsController::ShowListTop() {
    auto* list = listContainer.get();
    if (!list) return;
    list->SetLocalPosition({0, 0, 0});
    // A scrolling list also stops its glide, which would carry it off the top again.
    if (auto* scroll = list->gameObject().GetComponentInParent<engine::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
}

void ShopItemsController::OnEquiped() { UpdateAll(currentSlot); }

/*
 * Decides whether a shop cell is visible and which of its four states it shows. Init binds it to a
 * costume element, and UpdateState then picks worn, owned, free or for sale for the chosen slot.
 * The owned and unlocked flags are read from the preferences on each call, so UpdateState has to
 * run again after a purchase or a change of costume for the cell to follow.
 */
#include "meta/shop/ShopItemCell.h"

#include "meta/costumes/CostumizationSystemController.h"
#include "meta/shop/ShopItemBuyState.h"
#include "meta/shop/ShopItemEquipState.h"
#include "meta/shop/ShopItemFlags.h"
#include "meta/shop/ShopItemFreeState.h"
#include "meta/shop/ShopItemNormalState.h"
#include "platform/prefs/PlayerPrefs.h"

void ShopItemCell::Init(CostumizationSystemController& system, CostumizationDBController::Element element) {
    costumizationSystemController = &system;
    costumizationData = element;
    // The null element is already stored, and UpdateState keeps such a cell hidden.
    if (!element) return;
    itemId = element->elementId;
    itemSlot = element->slot;
    if (auto* icon = itemIcon.get()) icon->sprite = element->shopIcon;
}

bool ShopItemCell::ItemIsUnlocked() const {
    return engine::PlayerPrefs::GetInt(shopflags::UnlockedKey(itemId)) == 1;
}

bool ShopItemCell::IsBuyed() const { return engine::PlayerPrefs::GetInt(shopflags::BuyStatusKey(itemId)) == 1; }

void ShopItemCell::UpdateState(CostumizationSlotTypeEnum slot) {
    // Hidden first, so that both early returns below leave the cell off.
    Hide();
    if (!costumizationData) return;
    // A bonus item stays hidden until unlocked, even in its own slot.
    if ((costumizationData->avaibleForBonus && !ItemIsUnlocked()) || itemSlot != slot) return;
    Show();
    auto* system = costumizationSystemController.get();
    // Tested before ownership, as a worn element is normally owned too and would otherwise show
    // the normal state.
    if (system && system->IsEquip(itemSlot, itemId)) {
        SetEquipState();
        // Wearing counts as owning: with the flag stored, the cell falls to the normal state, not
        // to a price, once another element is worn.
        if (!IsBuyed()) engine::PlayerPrefs::SetInt(shopflags::BuyStatusKey(itemId), 1);
        return;
    }
    if (IsBuyed() || costumizationData->defaultScin) SetNormalState();
    else if (avaibleForReward()) SetFreeState();
    else SetBuyState();
}

// Enables the matching state and disables the others, skipping those the cell lacks. Normal, Buy
// and Free are given the same button, so leaving two enabled could let one press do two things.
void ShopItemCell::SetState(State on) {
    auto* button = itemBtn.get();
    if (auto* s = buyedState.get()) {
        if (on == State::Normal) s->Enable(button, costumizationData);
        else s->Disable();
    }
    if (auto* s = buyState.get()) {
        if (on == State::Buy) s->Enable(button, costumizationData, itemPrice());
        else s->Disable();
    }
    if (auto* s = equipState.get()) {
        if (on == State::Equip) s->Enable();
        else s->Disable();
    }
    if (auto* s = freeState.get()) {
        if (on == State::Free) s->Enable(button, costumizationData);
        else s->Disable();
    }
}

void ShopItemCell::SetEquipState() { SetState(State::Equip); }
void ShopItemCell::SetNormalState() { SetState(State::Normal); }
void ShopItemCell::SetFreeState() { SetState(State::Free); }
void ShopItemCell::SetBuyState() { SetState(State::Buy); }

void ShopItemCell::Show() { gameObject().SetActive(true); }
void ShopItemCell::Hide() { gameObject().SetActive(false); }

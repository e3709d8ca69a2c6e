/*
 * Switches a tab between its two looks and turns a press into an event carrying the tab's slot. A
 * press does not change the look; the listener does that through the two Set methods.
 */
#include "meta/shop/ShopCategoryButton.h"

namespace {

void SetShown(const engine::ObjRef<engine::GameObject>& go, bool shown) {
    if (auto* g = go.get()) g->SetActive(shown);
}

}  // namespace

void ShopCategoryButton::SetChoosedState() {
    SetShown(choosedState, true);
    SetShown(notChoosedState, false);
}

void ShopCategoryButton::SetNotChoosedState() {
    SetShown(choosedState, false);
    SetShown(notChoosedState, true);
}

void ShopCategoryButton::Start() {
    if (auto* b = btn.get()) click_ = b->onClick.Subscribe([this] { CategoryBtnClickedAction.Invoke(slot); });
}

void ShopCategoryButton::OnDestroy() { click_.Reset(); }

/*
 * Switches the window's root object on and off and passes close clicks on as an event, leaving the
 * hiding to its listener.
 */
#include "meta/shop/ShopWindowView.h"

void ShopWindowView::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void ShopWindowView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

void ShopWindowView::Start() {
    if (auto* b = closeShopBtn.get()) close_ = b->onClick.Subscribe([this] { CloseShopBtnClickAction.Invoke(); });
}

void ShopWindowView::OnDestroy() { close_.Reset(); }

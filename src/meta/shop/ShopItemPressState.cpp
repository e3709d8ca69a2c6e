/*
 * Ties a click subscription to the time a state is enabled, and injects at Start or at the first
 * press, whichever comes first.
 */
#include "meta/shop/ShopItemPressState.h"

#include "framework/Frame/MonoInjectionExtension.h"

void ShopItemPressState::Enable(engine::Button* _button, CostumizationDBController::Element _element) {
    // Enabling again keeps the subscription and refreshes the element, so one press runs OnPressed
    // once.
    if (!click_.Connected() && _button) {
        button = _button;
        click_ = _button->onClick.Subscribe([this] {
            EnsureInjected();
            OnPressed();
        });
    }
    isEnable = true;
    element = _element;
    ShowVisual(true);
}

void ShopItemPressState::Disable() {
    if (!isEnable) return;
    isEnable = false;
    click_.Reset();
    ShowVisual(false);
}

void ShopItemPressState::EnsureInjected() {
    if (injected_) return;
    // Set before injecting, so a nested call returns at once.
    injected_ = true;
    Framework::MonoInjectionExtension::Inject(*this);
}

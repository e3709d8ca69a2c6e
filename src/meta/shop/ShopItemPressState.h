// A state of a shop cell that answers presses of the cell's one button, shared with the other
// states: only the enabled state's handler is on the button, and it is put there once however
// often the state is enabled.
#pragma once

#include "meta/costumes/CostumizationDBController.h"
#include "meta/shop/ShopItemState.h"
#include "platform/core/Event.h"
#include "platform/di/Injectable.h"
#include "platform/ui/Button.h"

class ShopItemPressState : public ShopItemState, public di::IInjectable {
public:
    engine::ObjRef<engine::Button> button;
    CostumizationDBController::Element element = nullptr;
    bool isEnable = false;

    void Enable(engine::Button* _button, CostumizationDBController::Element _element);
    void Disable();

    void Start() override { EnsureInjected(); }
    void OnDestroy() override { click_.Reset(); }

    static void Describe(engine::Fields<ShopItemPressState>& f) { f.Inherit<ShopItemState>(); }

protected:
    virtual void OnPressed() = 0;
    // A cell shown in the frame its category changed may be pressed before its states started.
    void EnsureInjected();

private:
    bool injected_ = false;
    engine::Subscription click_;
};

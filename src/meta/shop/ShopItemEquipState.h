// The worn state of a shop cell: its mark shows, and a press does nothing.
#pragma once

#include "meta/shop/ShopItemState.h"

class ShopItemEquipState : public ShopItemState {
public:
    void Enable() { ShowVisual(true); }
    void Disable() { ShowVisual(false); }

    static void Describe(engine::Fields<ShopItemEquipState>& f) { f.Inherit<ShopItemState>(); }
};

// What every state of a shop cell has: the object shown while the state is on.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ShopItemState : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;

    static void Describe(engine::Fields<ShopItemState>& f) { f("visual", &ShopItemState::visual); }

protected:
    void ShowVisual(bool shown) {
        if (auto* v = visual.get()) v->SetActive(shown);
    }
};

// A shop's window: its root and its close button, which only raises an event. The costume shop
// and the base shop each have one.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"

class ShopWindowView : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Button> closeShopBtn;
    engine::Event<> CloseShopBtnClickAction;

    void Show();
    void Hide();

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ShopWindowView>& f) {
        f("visual", &ShopWindowView::visual);
        f("closeShopBtn", &ShopWindowView::closeShopBtn);
    }

private:
    engine::Subscription close_;
};

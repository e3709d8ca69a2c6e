// The gift window: the prize, Get (for a rewarded video) and the lose-it button, which the
// controller shows only after a pause. The buttons only raise events.
#pragma once

#include <memory>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class GiftRewardGiverView : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Button> getButton;
    engine::ObjRef<engine::Button> looseItButton;
    engine::ObjRef<engine::Image> giftIconSlot;

    engine::Event<> GetBtnClickedAction;
    engine::Event<> LooseBtnClickedAction;

    void Show();
    void Hide();
    void ShowLooseIt();
    void HideLooseIt();
    void SetGiftIcon(const std::shared_ptr<engine::Sprite>& sprite);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<GiftRewardGiverView>& f) {
        f("visual", &GiftRewardGiverView::visual);
        f("getButton", &GiftRewardGiverView::getButton);
        f("looseItButton", &GiftRewardGiverView::looseItButton);
        f("giftIconSlot", &GiftRewardGiverView::giftIconSlot);
    }

private:
    engine::Subscription get_, loose_;
};

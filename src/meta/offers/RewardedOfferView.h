// A window that offers a reward for a rewarded video: the reward's picture, Get and a lose-it
// button that its controller shows only after a pause. The buttons only raise events.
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

class RewardedOfferView : public engine::Behaviour {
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
    void SetGiftIcon(std::shared_ptr<engine::Sprite> sprite);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<RewardedOfferView>& f) {
        f("visual", &RewardedOfferView::visual);
        f("getButton", &RewardedOfferView::getButton);
        f("looseItButton", &RewardedOfferView::looseItButton);
        f("giftIconSlot", &RewardedOfferView::giftIconSlot);
    }

private:
    void SetLooseItShown(bool shown);

    engine::Subscription get_, loose_;
};

// The small window that offers coins for a rewarded video, opened from the shop when a price is
// out of reach. Its two buttons only raise events.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class CoinRewardOfferView : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Button> getButton;
    engine::ObjRef<engine::Button> closeButton;
    engine::ObjRef<engine::Text> coinTxt;

    engine::Event<> GetBtnClickedAction;
    engine::Event<> CloseBtnClickedAction;

    void Show();
    void Hide();
    void SetCoinsText(int _coins);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<CoinRewardOfferView>& f) {
        f("visual", &CoinRewardOfferView::visual);
        f("getButton", &CoinRewardOfferView::getButton);
        f("closeButton", &CoinRewardOfferView::closeButton);
        f("coinTxt", &CoinRewardOfferView::coinTxt);
    }

private:
    engine::Subscription get_, close_;
};

// The win screen: a short pre-win state, then the win state with the reward, the extra-reward
// video button, the shop (with its marker), Next and Back. The buttons only raise events.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// Holds references and events but no record of the current state. GameWinController calls
// ShowPreWinState first and ShowWinState when its timer ends; Show and Hide only cover the trip to
// the shop and the final close.
class GameWinView : public engine::Behaviour {
public:
    engine::ObjRef<engine::Button> nextBtn;
    engine::ObjRef<engine::Button> shopBtn;
    engine::ObjRef<engine::Button> rewardBtn;
    engine::ObjRef<engine::Button> backBtn;
    // Exactly one of these two is on after either state method has run.
    engine::ObjRef<engine::GameObject> preWinState;
    engine::ObjRef<engine::GameObject> winState;
    // The marker on the shop, shown by the controller when the balance reaches its threshold.
    engine::ObjRef<engine::GameObject> shopNotView;
    // A pair switched in opposite directions: the first while the extra reward is on offer, the
    // second once it has been paid.
    engine::ObjRef<engine::GameObject> activateExtraRewardState;
    engine::ObjRef<engine::GameObject> deActivateExtraRewardState;
    engine::ObjRef<engine::Text> extraRewardBtnValueTxt;
    // An attention animation: its object is switched on and off.
    engine::ObjRef<engine::GameObject> extraRewardBtnAnimation;
    // The root that Show and Hide switch.
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Text> rewardTxt;

    // Subscribers check for themselves whether a press is valid at that moment.
    engine::Event<> NextBtnClickedAction;
    engine::Event<> ShopBtnClickedAction;
    engine::Event<> RewardBtnClickedAction;
    engine::Event<> BackBtnClickedAction;

    void Show();
    void Hide();
    void ShowPreWinState();
    void ShowWinState();
    void ShowShopNot();
    void HideShopNot();
    void SetRewardTxt(int value);
    // Takes the full total, not the difference added to the balance.
    void SetExtraRewardTxt(int value);
    void ActivateExtraValueBtn();
    void DeacteExtraValueBtn();

    void Start() override;
    void OnDestroy() override;

    // Scene references only; events and subscriptions are set up at run time.
    static void Describe(engine::Fields<GameWinView>& f) {
        f("nextBtn", &GameWinView::nextBtn);
        f("shopBtn", &GameWinView::shopBtn);
        f("rewardBtn", &GameWinView::rewardBtn);
        f("backBtn", &GameWinView::backBtn);
        f("preWinState", &GameWinView::preWinState);
        f("winState", &GameWinView::winState);
        f("shopNotView", &GameWinView::shopNotView);
        f("activateExtraRewardState", &GameWinView::activateExtraRewardState);
        f("deActivateExtraRewardState", &GameWinView::deActivateExtraRewardState);
        f("extraRewardBtnValueTxt", &GameWinView::extraRewardBtnValueTxt);
        f("extraRewardBtnAnimation", &GameWinView::extraRewardBtnAnimation);
        f("visual", &GameWinView::visual);
        f("rewardTxt", &GameWinView::rewardTxt);
    }

private:
    // Button forwards made in Start and released in OnDestroy.
    engine::Subscription next_, shop_, reward_, back_;
};

/*
 * Shows the win screen's states and values and forwards its four buttons as events. One root
 * object holds the whole screen, and the pre-win and win states are switched separately, so the
 * caller can hide and reshow the screen without losing its place.
 */
#include "gameplay/flow/GameWinView.h"

#include <string>

#include "gameplay/flow/ViewHelpers.h"
#include "platform/core/Transform.h"

using flowview::SetActive;

void GameWinView::Start() {
    next_ = flowview::Forward(nextBtn, NextBtnClickedAction);
    shop_ = flowview::Forward(shopBtn, ShopBtnClickedAction);
    reward_ = flowview::Forward(rewardBtn, RewardBtnClickedAction);
    back_ = flowview::Forward(backBtn, BackBtnClickedAction);
}

void GameWinView::OnDestroy() {
    next_.Reset();
    shop_.Reset();
    reward_.Reset();
    back_.Reset();
}

// Touches only the root. Coming back from the shop therefore finds the same state as before.
void GameWinView::Show() { SetActive(visual, true); }
void GameWinView::Hide() { SetActive(visual, false); }

// Sets both states explicitly, because the previous win left the win state on.
void GameWinView::ShowPreWinState() {
    SetActive(visual, true);
    SetActive(preWinState, true);
    SetActive(winState, false);
}

void GameWinView::ShowWinState() {
    SetActive(preWinState, false);
    SetActive(winState, true);
}

void GameWinView::ShowShopNot() { SetActive(shopNotView, true); }
void GameWinView::HideShopNot() { SetActive(shopNotView, false); }

void GameWinView::SetRewardTxt(int value) {
    if (auto* t = rewardTxt.get()) t->text = std::to_string(value);
}

void GameWinView::SetExtraRewardTxt(int value) {
    if (auto* t = extraRewardBtnValueTxt.get()) t->text = std::to_string(value);
}

void GameWinView::ActivateExtraValueBtn() {
    SetActive(activateExtraRewardState, true);
    SetActive(deActivateExtraRewardState, false);
    SetActive(extraRewardBtnAnimation, true);
}

// Reverses ActivateExtraValueBtn, which the next win calls to offer the reward again.
void GameWinView::DeacteExtraValueBtn() {
    SetActive(deActivateExtraRewardState, true);
    SetActive(activateExtraRewardState, false);
    SetActive(extraRewardBtnAnimation, false);
    // The attention animation may have left the screen tilted.
    transform().SetLocalRotation(engine::Quaternion::Identity());
}

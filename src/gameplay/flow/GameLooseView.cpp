/*
 * Switches the parts of the lose screen on and off and passes button presses on as events. It does
 * not track which stage is up; the caller keeps the order.
 */
#include "gameplay/flow/GameLooseView.h"

#include "gameplay/flow/ViewHelpers.h"

using flowview::SetActive;

void GameLooseView::Start() {
    restart_ = flowview::Forward(restartBtn, RestartBtnClickedAction);
    resumeMoney_ = flowview::Forward(resumeMoneyBtn, ResumeMoneyBtnClicked);
    back_ = flowview::Forward(backBtn, BackBtnClicked);
}

void GameLooseView::OnDestroy() {
    restart_.Reset();
    resumeMoney_.Reset();
    back_.Reset();
}

void GameLooseView::Show1Stage() { SetActive(visual1Stage, true); }

void GameLooseView::Show2Stage() {
    SetActive(visual1Stage, false);
    SetActive(visual2Stage, true);
}

// Only the two stage roots go off. The resume and restart buttons keep their own state, so the
// next showing must set them again.
void GameLooseView::HideAll() {
    SetActive(visual1Stage, false);
    SetActive(visual2Stage, false);
}

void GameLooseView::ShowResumeMoneyBtn() { SetActive(resumeMoneyBtnObject, true); }
void GameLooseView::HideResumeMoneyBtn() { SetActive(resumeMoneyBtnObject, false); }
void GameLooseView::ShowRestartBtn() { SetActive(restartBtnObject, true); }
void GameLooseView::HideRestartBtn() { SetActive(restartBtnObject, false); }

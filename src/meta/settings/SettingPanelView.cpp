/*
 * Shows and hides the panel's visual object and passes a press of the close button on as an event,
 * leaving the closing itself to the listener.
 */
#include "meta/settings/SettingPanelView.h"

void SettingPanelView::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void SettingPanelView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

void SettingPanelView::Start() {
    if (auto* button = closeBtn.get()) closeClicked_ = button->onClick.Subscribe([this] { CloseBtnClickAction.Invoke(); });
}

void SettingPanelView::OnDestroy() { closeClicked_.Reset(); }

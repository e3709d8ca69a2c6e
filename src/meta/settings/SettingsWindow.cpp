/*
 * Shows and hides the window's visual object, and hides it directly when the close button is
 * pressed, with no event raised.
 */
#include "meta/settings/SettingsWindow.h"

void SettingsWindow::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void SettingsWindow::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

void SettingsWindow::Start() {
    if (auto* button = closeBtn.get()) closeClicked_ = button->onClick.Subscribe([this] { Hide(); });
}

void SettingsWindow::OnDestroy() { closeClicked_.Reset(); }

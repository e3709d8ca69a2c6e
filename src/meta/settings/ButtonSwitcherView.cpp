/*
 * Flips the switch on a button press and records the press.
 */
#include "meta/settings/ButtonSwitcherView.h"

void ButtonSwitcherView::Start() {
    if (auto* button = changeStateBtn.get()) clicked_ = button->onClick.Subscribe([this] { ChangeStateBtnClicked(); });
}

void ButtonSwitcherView::OnDestroy() { clicked_.Reset(); }

void ButtonSwitcherView::ChangeStateBtnClicked() {
    // Copies the flipped base state into this class's own field.
    state = BaseGoSwitcherView::Switch();
    onStateChanged = true;
}

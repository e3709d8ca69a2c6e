/*
 * Runs one switch from the tick dispatcher. Load joins the dispatcher, Tick carries a press from
 * view to model and a loaded state from model to view, and TickLate then ends the frame for both.
 */
#include "meta/settings/SwitcherController.h"

void SwitcherController::Load(ButtonSwitcherView* _buttonSwitcherView, Framework::Managers::UpdateManager* _updateManager) {
    // Has to run while updateManager still holds the old manager, or that registration could not
    // be removed.
    Unload();
    SwitcherView = _buttonSwitcherView;
    if (SwitchModel) SwitchModel->LoadCurrentStateValue();
    updateManager = _updateManager;
    if (auto* manager = updateManager.get()) {
        manager->AddTo(this);
        registered_ = true;
    }
}

void SwitcherController::Unload() {
    if (!registered_) return;
    registered_ = false;
    if (auto* manager = updateManager.get()) manager->RemoveFrom(this);
}

void SwitcherController::Dispose() {
    Unload();
    SwitcherView.Reset();
    updateManager.Reset();
    SwitchModel = nullptr;
}

void SwitcherController::Tick() {
    auto* view = SwitcherView.get();
    if (!view || !SwitchModel) return;
    // Handled before the loaded flag, so if both fall in one frame the picture shows the player's
    // new choice.
    if (view->onStateChanged) SwitchModel->StateChanged(view->state);
    if (SwitchModel->currentSwitchStateValueLoaded) view->Switch(SwitchModel->state);
}

void SwitcherController::TickLate() {
    if (SwitchModel) SwitchModel->MyLateUpdate();
    if (auto* view = SwitcherView.get()) view->MyLateUpdate();
}

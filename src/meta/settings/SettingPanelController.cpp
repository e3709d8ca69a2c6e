#include "meta/settings/SettingPanelController.h"

#include "platform/time/Time.h"

void SettingPanelController::InjectFields(di::Injector& in) {
    in(settingPanelView);
    in(VibrationSwitcherController);
    in(SoundSwitcherController);
    in(MusicSwitcherController);
    in(updateManager);
}

void SettingPanelController::Init() {
    auto* view = settingPanelView.get();
    auto* manager = updateManager.get();
    if (VibrationSwitcherController) VibrationSwitcherController->Load(view ? view->vibroBtn.get() : nullptr, manager);
    if (SoundSwitcherController) SoundSwitcherController->Load(view ? view->soundBtn.get() : nullptr, manager);
    if (MusicSwitcherController) MusicSwitcherController->Load(view ? view->musicBtn.get() : nullptr, manager);
}

void SettingPanelController::Load() {
    auto* view = settingPanelView.get();
    if (!view) return;
    // The level waits while the player is in the settings: its walks, timers and countdowns run
    // on scaled time. The scale it had is put back, so a pause of someone else's stays theirs.
    if (!IsOpen()) {
        scaleBeforeOpening_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    }
    closeClicked_ = view->CloseBtnClickAction.Subscribe([this] { UnLoad(); });
    view->Show();
}

void SettingPanelController::UnLoad() {
    Resume();
    if (auto* view = settingPanelView.get()) view->Hide();
}

void SettingPanelController::Resume() {
    if (!IsOpen()) return;
    closeClicked_.Reset();
    // A scale someone set while the panel was open (a load that finished) is theirs to keep.
    if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(scaleBeforeOpening_);
}

void SettingPanelController::Dispose() {
    Resume();
    settingPanelView.Reset();
    VibrationSwitcherController = nullptr;
    SoundSwitcherController = nullptr;
    MusicSwitcherController = nullptr;
    updateManager.Reset();
}

#include "meta/settings/SettingPanelController.h"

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
    closeClicked_ = view->CloseBtnClickAction.Subscribe([this] { UnLoad(); });
    view->Show();
}

void SettingPanelController::UnLoad() {
    closeClicked_.Reset();
    if (auto* view = settingPanelView.get()) view->Hide();
}

void SettingPanelController::Dispose() {
    closeClicked_.Reset();
    settingPanelView.Reset();
    VibrationSwitcherController = nullptr;
    SoundSwitcherController = nullptr;
    MusicSwitcherController = nullptr;
    updateManager.Reset();
}

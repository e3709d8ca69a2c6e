// Owns the three setting switches, which it connects when the scene is composed so that the
// stored settings apply before anything plays, and opens and closes the settings panel, pausing
// the game's scaled time while it is open.
#pragma once

#include "framework/Frame/UpdateManager.h"
#include "meta/settings/SettingPanelView.h"
#include "meta/settings/SwitcherController.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"

class SettingPanelController : public di::IInjectable, public di::IDisposable {
public:
    engine::ObjRef<SettingPanelView> settingPanelView;
    // Shared plain instances of the same container, alive as long as this controller.
    ::VibroSwitcherController* VibrationSwitcherController = nullptr;
    ::SoundSwitcherController* SoundSwitcherController = nullptr;
    ::MusicSwitcherController* MusicSwitcherController = nullptr;
    engine::ObjRef<Framework::Managers::UpdateManager> updateManager;

    void InjectFields(di::Injector& in) override;
    void Init();
    // Opening an open panel keeps the one close subscription it has.
    void Load();
    void UnLoad();
    void Dispose() override;

    bool IsOpen() const { return closeClicked_.Connected(); }

private:
    void Resume();

    engine::Subscription closeClicked_;
    float scaleBeforeOpening_ = 1.0f;
};

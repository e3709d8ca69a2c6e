// A simpler settings window that closes itself. Its switch views are pictures only: no
// controller applies them.
#pragma once

#include "meta/settings/ButtonSwitcherView.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"

// Unlike SettingPanelView it has no close event, so other code is not told when the player closes
// it.
class SettingsWindow : public engine::Behaviour {
public:
    // Show and Hide do nothing while this is unset.
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<ButtonSwitcherView> soundBtnView;
    engine::ObjRef<ButtonSwitcherView> vibroBtnView;
    engine::ObjRef<engine::Button> closeBtn;

    void Show();
    void Hide();
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<SettingsWindow>& f) {
        f("visual", &SettingsWindow::visual);
        f("soundBtnView", &SettingsWindow::soundBtnView);
        f("vibroBtnView", &SettingsWindow::vibroBtnView);
        f("closeBtn", &SettingsWindow::closeBtn);
    }

private:
    // Made in Start and reset in OnDestroy, as its callback captures this and must not outlive the
    // window.
    engine::Subscription closeClicked_;
};

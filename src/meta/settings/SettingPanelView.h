// The settings panel: the sound, music and vibration switches and a close button.
#pragma once

#include "meta/settings/ButtonSwitcherView.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"

// Show and Hide switch only the object held in visual, and a press on the close button does not
// hide anything here: the owner has to call Hide in answer to CloseBtnClickAction.
class SettingPanelView : public engine::Behaviour {
public:
    engine::ObjRef<ButtonSwitcherView> soundBtn;
    engine::ObjRef<ButtonSwitcherView> musicBtn;
    engine::ObjRef<ButtonSwitcherView> vibroBtn;
    engine::ObjRef<engine::Button> closeBtn;
    engine::ObjRef<engine::GameObject> visual;
    // Raised by the subscription that Start makes on closeBtn, so with no button set it does not
    // fire.
    engine::Event<> CloseBtnClickAction;

    // This getter and the two below return null when the scene sets no such switch, so callers
    // must check.
    ButtonSwitcherView* GetMusicBtn() const { return musicBtn.get(); }
    ButtonSwitcherView* GetSoundBtnView() const { return soundBtn.get(); }
    ButtonSwitcherView* GetVibroBtnView() const { return vibroBtn.get(); }

    void Show();
    void Hide();
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<SettingPanelView>& f) {
        f("soundBtn", &SettingPanelView::soundBtn);
        f("musicBtn", &SettingPanelView::musicBtn);
        f("vibroBtn", &SettingPanelView::vibroBtn);
        f("closeBtn", &SettingPanelView::closeBtn);
        f("visual", &SettingPanelView::visual);
    }

private:
    // The callback captures this, so OnDestroy resets it before the button could call a view that
    // is gone.
    engine::Subscription closeClicked_;
};

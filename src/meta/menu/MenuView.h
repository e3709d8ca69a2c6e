// The main menu's screen: Play, the costume shop, the base shop, the settings, the level map,
// and the caption of the level about to be played. Each button only raises its event.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// Holds no menu logic: MenuController subscribes to the events and calls the show, close and
// caption methods in return.
class MenuView : public engine::Behaviour {
public:
    // The object that Show and Close switch on and off; while it is unset, both do nothing.
    engine::ObjRef<engine::GameObject> visual;
    engine::ObjRef<engine::Button> playBtn;
    engine::ObjRef<engine::Button> skinBtn;
    engine::ObjRef<engine::Button> baseShopBtn;
    engine::ObjRef<engine::Button> settingsBtn;
    engine::ObjRef<engine::Button> levelsBtn;
    engine::ObjRef<engine::Text> currentLevelText;
    // Gets the same string as currentLevelText, so the two captions cannot differ after
    // SetLevelTxt.
    engine::ObjRef<engine::Text> outlineCurrentLevelText;

    engine::Event<> PlayBtnClickedAction;
    engine::Event<> SkinBtnClickedAction;
    engine::Event<> SettingsBtnClickedAction;
    engine::Event<> LevelBtnClickAction;
    engine::Event<> BaseBtnClickedAction;

    void Show();
    void Close();
    void SetLevelTxt(int _level);
    // Switches the baseShopBtn object, not a window. MenuController hides it in its Start and
    // shows it again only when the base shop test runs.
    void ShowBaseShopWindow();
    void HideBaseShopWindow();

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<MenuView>& f) {
        f("visual", &MenuView::visual);
        f("playBtn", &MenuView::playBtn);
        f("skinBtn", &MenuView::skinBtn);
        f("baseShopBtn", &MenuView::baseShopBtn);
        f("settingsBtn", &MenuView::settingsBtn);
        f("levelsBtn", &MenuView::levelsBtn);
        f("currentLevelText", &MenuView::currentLevelText);
        f("outlineCurrentLevelText", &MenuView::outlineCurrentLevelText);
    }

private:
    // Filled in Start and reset in OnDestroy, because the forwarding lambdas refer to this view's
    // own events.
    engine::Subscription play_, skin_, baseShop_, settings_, levels_;
};

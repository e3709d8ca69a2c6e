// The main menu, the in-level panel with its level numbers, the settings panel, the level map's
// screen and the two audio channels, built as the game scene holds them, and their bindings. The
// scene supplies the level controller, the starter, the ad system and the statistic controller the
// menu also asks for.
#pragma once

#include "GameSceneFixture.h"
#include "framework/Frame/UpdateManager.h"
#include "meta/levelmap/LevelMapView.h"
#include "meta/menu/GamePanelView.h"
#include "meta/menu/LevelNumberShowerView.h"
#include "meta/menu/MenuController.h"
#include "meta/menu/MenuView.h"
#include "meta/settings/SettingPanelController.h"
#include "meta/settings/SettingPanelView.h"
#include "meta/settings/SwitchMusicModel.h"
#include "meta/settings/SwitchSoundModel.h"
#include "meta/settings/SwitchVibroModel.h"
#include "meta/shop/BaseShopWindowController.h"
#include "meta/shop/ShopWindowController.h"
#include "meta/shop/ShopWindowView.h"
#include "services/audio/AudioChannels.h"
#include "services/audio/Vibration.h"

namespace scenetest {

// Builds the menu screens as live scene objects and binds them into a container for game-scene
// tests. Build comes first and fills the pointers; Bind then hands those same pointers to the
// container, along with bindings for the models and controllers that work on them. Each screen is
// an active root carrying the view, with an inactive child named "Visual" that stands for its
// being open or closed. MenuShown and PanelShown read that child, so they too need Build to have
// run.
struct MenuPieces {
    // These pointers do not own anything: the objects belong to the scene's world and the pointers
    // are valid only as long as it keeps them.
    MenuView* menu = nullptr;
    GamePanelView* panel = nullptr;
    LevelNumberShowerView* numbers = nullptr;
    SettingPanelView* settings = nullptr;
    SoundAudioSystem* sound = nullptr;
    MusicAudioSystem* music = nullptr;
    LevelMapView* map = nullptr;
    ShopWindowView* shop = nullptr;
    ShopWindowView* baseShop = nullptr;

    // Every screen starts closed, as the scene file has them.
    void Build(SceneObjects& o) {
        auto& menuRoot = o.Obj("MenuView");
        menu = &menuRoot.AddComponent<MenuView>();
        // Only the child is inactive; the root with the view stays active, so closing a screen
        // does not deactivate its component.
        auto& visual = o.Obj("Visual", &menuRoot, false);
        menu->visual = &visual;
        menu->playBtn = &o.Btn("PlayBtn", &visual);
        menu->skinBtn = &o.Btn("SkinBtn", &visual);
        menu->baseShopBtn = &o.Btn("BaseShopBtn", &visual);
        menu->settingsBtn = &o.Btn("SettingsBtn", &visual);
        menu->levelsBtn = &o.Btn("LevelsBtn", &visual);
        menu->currentLevelText = &o.Txt("Caption", &visual);
        menu->outlineCurrentLevelText = &o.Txt("Outline", &visual);

        auto& panelRoot = o.Obj("GamePanel");
        panel = &panelRoot.AddComponent<GamePanelView>();
        auto& panelVisual = o.Obj("Visual", &panelRoot, false);
        panel->visual = &panelVisual;
        // Has an inactive flag of its own, so activating the panel's visual does not bring up the
        // mask.
        panel->controllBlockMask = &o.Obj("Mask", &panelVisual, false);
        panel->settingBtn = &o.Btn("SettingBtn", &panelVisual);
        // Shares the panel's object but has its own visual, nested in the panel's: the numbers are
        // active in the scene only when both visuals are.
        numbers = &panelRoot.AddComponent<LevelNumberShowerView>();
        auto& numbersVisual = o.Obj("Numbers", &panelVisual, false);
        numbers->visual = &numbersVisual;
        numbers->levelTxt = &o.Txt("Level", &numbersVisual);
        numbers->nextLevelTxt = &o.Txt("Next", &numbersVisual);

        auto& settingsRoot = o.Obj("SettingPanelView");
        settings = &settingsRoot.AddComponent<SettingPanelView>();
        settings->visual = &o.Obj("Visual", &settingsRoot, false);

        auto& mapRoot = o.Obj("LevelMapView");
        map = &mapRoot.AddComponent<LevelMapView>();
        map->visual = &o.Obj("Visual", &mapRoot, false);
        // Both shops use the same view type and layout. Looping over the addresses of the members
        // lets each pass fill its own pointer, and comparing the address picks the object's name.
        for (auto* view : {&shop, &baseShop}) {
            auto& shopRoot = o.Obj(view == &shop ? "ShopWindowView" : "BaseShopWindowView");
            *view = &shopRoot.AddComponent<ShopWindowView>();
            (*view)->visual = &o.Obj("Visual", &shopRoot, false);
            (*view)->closeShopBtn = &o.Btn("CloseBtn", (*view)->visual.get());
        }

        sound = &o.Obj("SoundAudioSystem").AddComponent<SoundAudioSystem>();
        music = &o.Obj("MusicAudioSystem").AddComponent<MusicAudioSystem>();
    }

    // Reads the pointers as they are at this moment, so calling it before Build would bind nulls.
    void Bind(di::Container& c) const {
        c.BindInstance<MenuView>(menu);
        c.BindInstance<SettingPanelView>(settings);
        c.BindInstance<LevelMapView>(map);
        c.BindInstance<IAudioSystem>(sound);
        // Both channels are bound under the same interface: a request without an id gets the sound
        // channel, one with "music" the music channel.
        c.BindInstance<IAudioSystem>(music, "music");
        c.BindShared<Framework::Interfaces::IVibrationSystem, TapticVibrationSystem>();
        c.BindNewComponent<Framework::Managers::UpdateManager>();
        // The three switch models share one base type and are told apart only by these ids, so a
        // changed id must also change wherever it is asked for.
        c.BindShared<SwitchModel, SwitchVibroModel>("vibroSwitcherModel");
        c.BindShared<SwitchModel, SwitchMusicModel>("musicSwitcherModel");
        c.BindShared<SwitchModel, SwitchSoundModel>("soundSwitcherModel");
        c.BindShared<SoundSwitcherController>();
        c.BindShared<MusicSwitcherController>();
        c.BindShared<VibroSwitcherController>();
        c.BindShared<SettingPanelController>({}, {}, &SettingPanelController::Init);
        c.BindInstance<ShopWindowView>(shop);
        // The same view type a second time, now under the controller's own constant, which keeps
        // the base shop's view apart from the unnamed one above.
        c.BindInstance<ShopWindowView>(baseShop, BaseShopWindowController::kViewName);
        c.BindNewComponent<ShopWindowController>();
        c.BindNewComponent<BaseShopWindowController>();
        // The level numbers get no binding here, though they sit on the panel's object; tests
        // reach them through the numbers member.
        c.BindInstance<GamePanelView>(panel);
        c.BindNewComponent<MenuController>();
    }

    // Looks at the visual's own flag and ignores its parents, so it tells whether the menu was
    // opened, not whether an ancestor hides it.
    bool MenuShown() const { return menu->visual->activeSelf(); }
    bool PanelShown() const { return panel->visual->activeSelf(); }
};

}  // namespace scenetest

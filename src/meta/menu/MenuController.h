// The main menu's logic: shows the menu over a freshly loaded level or starts play at once,
// closes it on Play, and keeps the in-level panel and the bottom banner in step with it.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class SettingPanelController;
class GameLevelController;
class GamePanelView;
class MenuView;
class LevelStarter;
class LevelMapView;
class ShopWindowController;
class BaseShopWindowController;
namespace Framework::Managers::Ads {
class BaseAdSystem;
}
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class MenuController : public engine::Behaviour, public di::IInjectable {
public:
    static constexpr const char* kBannerPlacement = "down_banner";

    // A shared plain instance of the scene's container, alive as long as the scene.
    SettingPanelController* settingPanelController = nullptr;
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<GamePanelView> gamePanel;
    engine::ObjRef<Framework::Managers::Ads::BaseAdSystem> baseAdSystem;
    engine::ObjRef<LevelMapView> levelMapView;
    engine::ObjRef<MenuView> menuView;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    // The starter hears Play through this controller: the level library sits below the menu's.
    engine::ObjRef<LevelStarter> levelStarter;
    engine::ObjRef<ShopWindowController> shopWindowController;
    engine::ObjRef<BaseShopWindowController> baseShopWindowController;

    engine::Event<> OnStartLevelBtnClicked;
    bool firstStart = true;
    int levelOnLoading = 0;
    bool isShowing = false;

    void Show(bool showMenuForce);
    void Close();
    // A refused level: the menu and the in-level panel make way for the error screen.
    void HideForError();
    // Back from the error screen: the menu shows the level again, and Play loads it again.
    void ShowForRetry();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<MenuController>&) {}

private:
    void PlayBtnClicked();
    void SettingsBtnClicked();
    void LevelsBtnClicked();
    void SkinBtnClicked();
    void BaseShopBtnClicked();
    void ShopClosed();
    void LevelLoadFinished();
    static bool BaseShopTestRuns();

    // Play reloads the level instead of starting it (the last load was refused).
    bool retryOnPlay_ = false;
    engine::Subscription play_, settings_, levels_, skin_, baseShop_, shopClosed_, baseShopClosed_, loadFinished_, loadStarted_,
        starter_, panelSettings_;
};

#include "meta/menu/MenuController.h"

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "levels/GameLevelController.h"
#include "levels/LevelStarter.h"
#include "meta/levelmap/LevelMapView.h"
#include "meta/menu/GamePanelView.h"
#include "meta/menu/MenuView.h"
#include "meta/settings/SettingPanelController.h"
#include "meta/shop/BaseShopWindowController.h"
#include "meta/shop/ShopWindowController.h"

void MenuController::InjectFields(di::Injector& in) {
    in(settingPanelController);
    in(gameLevelController);
    in(gamePanel);
    in(baseAdSystem);
    in(levelMapView);
    in(menuView);
    in(statisticSystemController);
    in(levelStarter);
    in(shopWindowController);
    in(baseShopWindowController);
}

void MenuController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* view = menuView.get()) {
        play_ = view->PlayBtnClickedAction.Subscribe([this] { PlayBtnClicked(); });
        settings_ = view->SettingsBtnClickedAction.Subscribe([this] { SettingsBtnClicked(); });
        levels_ = view->LevelBtnClickAction.Subscribe([this] { LevelsBtnClicked(); });
        skin_ = view->SkinBtnClickedAction.Subscribe([this] { SkinBtnClicked(); });
        baseShop_ = view->BaseBtnClickedAction.Subscribe([this] { BaseShopBtnClicked(); });
    }
    if (auto* shop = shopWindowController.get()) shopClosed_ = shop->OnShopClosed.Subscribe([this] { ShopClosed(); });
    if (auto* shop = baseShopWindowController.get())
        baseShopClosed_ = shop->OnShopClosed.Subscribe([this] { ShopClosed(); });
    if (auto* controller = gameLevelController.get())
        loadFinished_ = controller->OnLoadFinished().Subscribe([this] { LevelLoadFinished(); });
    // Whatever starts the next load (a retry, the level map), Play starts levels again after it.
    if (auto* controller = gameLevelController.get())
        loadStarted_ = controller->OnLoadStarted().Subscribe([this] { retryOnPlay_ = false; });
    starter_ = OnStartLevelBtnClicked.Subscribe([starter = levelStarter] {
        if (auto* s = starter.get()) s->OnStartLevelBtnClicked();
    });
    // The panel's own settings button opens the same settings panel as the menu's.
    if (auto* panel = gamePanel.get())
        if (auto* button = panel->settingBtn.get())
            panelSettings_ = button->onClick.Subscribe([this] { SettingsBtnClicked(); });

    if (auto* view = menuView.get()) {
        view->HideBaseShopWindow();
        if (BaseShopTestRuns()) view->ShowBaseShopWindow();
    }
}

void MenuController::OnDestroy() {
    play_.Reset();
    settings_.Reset();
    levels_.Reset();
    skin_.Reset();
    baseShop_.Reset();
    shopClosed_.Reset();
    baseShopClosed_.Reset();
    loadFinished_.Reset();
    loadStarted_.Reset();
    starter_.Reset();
    panelSettings_.Reset();
}

bool MenuController::BaseShopTestRuns() { return BaseShopWindowController::TestKeepsBaseShop(); }

void MenuController::Show(bool showMenuForce) {
    if (showMenuForce) firstStart = true;
    if (auto* panel = gamePanel.get()) panel->Hide();
    if (auto* view = menuView.get()) view->Show();
    if (auto* ads = baseAdSystem.get()) ads->HideBanner();
    isShowing = true;
}

void MenuController::Close() {
    firstStart = false;
    isShowing = false;
    if (auto* ads = baseAdSystem.get()) ads->ShowBanner(kBannerPlacement);
    if (auto* panel = gamePanel.get()) panel->Show();
    if (auto* view = menuView.get()) view->Close();
}

void MenuController::HideForError() {
    if (auto* panel = gamePanel.get()) panel->Hide();
    if (auto* view = menuView.get()) view->Close();
    isShowing = false;
}

void MenuController::ShowForRetry() {
    auto* controller = gameLevelController.get();
    if (!controller) return;
    levelOnLoading = controller->FakeCurrentLevel();
    if (auto* view = menuView.get()) view->SetLevelTxt(levelOnLoading);
    Show(false);
    retryOnPlay_ = true;
}

void MenuController::PlayBtnClicked() {
    if (retryOnPlay_) {
        // No level is there to start: this Play loads it, and its load's end starts it (the
        // menu is closed by then, so it goes straight on).
        retryOnPlay_ = false;
        Close();
        if (auto* controller = gameLevelController.get()) controller->LoadCurrentLevel();
        return;
    }
    OnStartLevelBtnClicked.Invoke();
    Close();
    if (auto* shop = baseShopWindowController.get()) shop->Hide();
}

void MenuController::SkinBtnClicked() {
    if (auto* view = menuView.get()) view->Close();
    if (auto* shop = shopWindowController.get()) shop->Show();
}

void MenuController::BaseShopBtnClicked() {
    if (auto* view = menuView.get()) view->Close();
    if (auto* shop = baseShopWindowController.get()) shop->Show();
}

// A shop opened from the win screen closes onto that screen, not onto the menu.
void MenuController::ShopClosed() {
    if (!isShowing) return;
    if (auto* view = menuView.get()) view->Show();
}

void MenuController::SettingsBtnClicked() {
    if (settingPanelController) settingPanelController->Load();
}

// The map opens over the menu, which stays shown behind it.
void MenuController::LevelsBtnClicked() {
    if (auto* s = statisticSystemController.get()) s->SendEvent("LEVEL MAP OPENED", std::nullopt, std::nullopt);
    if (auto* map = levelMapView.get()) map->Show();
}

void MenuController::LevelLoadFinished() {
    auto* controller = gameLevelController.get();
    if (!controller) return;
    bool played = false;
    if (firstStart) {
        levelOnLoading = controller->FakeCurrentLevel();
        if (auto* view = menuView.get()) view->SetLevelTxt(levelOnLoading);
        Show(false);
    } else {
        if (auto* view = menuView.get()) view->SetLevelTxt(levelOnLoading);
        PlayBtnClicked();
        played = true;
    }
    // A player who has only ever opened level 1 goes straight on; one Play per load is enough,
    // a second would start the level's opening a second time.
    if (controller->MaxOpenedLevel() == 1 && !played) PlayBtnClicked();
}

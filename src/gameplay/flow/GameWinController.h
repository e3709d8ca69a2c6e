// The end of a won level: closes the play interface, offers a rating or shows an interstitial,
// pays and stores the win, then shows the win screen with its extra-reward video, Next and Back.
#pragma once

#include <string>

#include "framework/Interfaces/IInterstitialAdListener.h"
#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "gameplay/actions/IGameEndControllers.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameWinView;
class GameLevelController;
class GamePanelView;
class ChoosePanelController;
class MenuController;
class CoinValueModel;
class ShopWindowController;
namespace Framework::Managers::Ads {
class BaseAdSystem;
}
namespace Framework::Managers::Statistics {
class StatisticSystemController;
}

class GameWinController : public engine::Behaviour,
                          public di::IInjectable,
                          public IGameWinController,
                          public Framework::Interfaces::IRewardedVideoAdListener,
                          public Framework::Interfaces::IInterstitialAdListener {
public:
    static constexpr const char* kInterstitialPlacement = "win";
    static constexpr const char* kRewardedPlacement = "get_coin_win";
    static constexpr const char* kWinStateTimer = "SetWinState";

    engine::ObjRef<GameWinView> gameWinView;
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<GamePanelView> gamePanelView;
    engine::ObjRef<Framework::Managers::Statistics::StatisticSystemController> statisticSystemController;
    engine::ObjRef<ChoosePanelController> choosePanelController;
    engine::ObjRef<MenuController> menuController;
    // A shared plain instance of the scene's container, alive as long as the scene.
    CoinValueModel* coinValueModel = nullptr;
    engine::ObjRef<Framework::Managers::Ads::BaseAdSystem> baseAdSystem;
    engine::ObjRef<ShopWindowController> shopWindowController;
    float winstateTimeInSec = 1.0f;
    engine::Event<> OnGameWin;
    engine::Event<> OnPreWinState;
    engine::Event<> OnWinState;
    engine::Event<> OnWinClosed;
    bool winGame = false;
    int showRateUsWinLevel = 3;
    int coinToShowShopNot = 400;
    bool shopIsOpen = false;

    void WinGame() override;
    bool WinGameBool() const { return winGame; }
    void Show();
    void Hide();
    int GetExtraRewardValue() const;
    // For the shop: its window was closed; the win screen comes back when the shop was opened
    // from it.
    void ShopClosed();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    // Rewarded video: the extra reward.
    void OnRewardedVideoFinished(double amount, std::string name) override;
    // Interstitial: the win waits for its close.
    void OnInterstitialLoaded(bool) override {}
    void OnInterstitialShown() override {}
    void OnInterstitialClosed() override;
    void OnInterstitialClicked() override {}
    void OnInterstitialFailedToLoad() override {}

    static void Describe(engine::Fields<GameWinController>& f) {
        f("winstateTimeInSec", &GameWinController::winstateTimeInSec);
    }

private:
    void ContinueWinGameProcess();
    void SetWinGameState();
    void UpdateShopNot();
    void NextBtnClicked();
    void BackBtnClicked();
    void RewardBtnClicked();
    void ShopBtnClicked();
    void Send(const std::string& name, const char* category);

    // Set while an interstitial of this win is awaited, so that a late close of an older one
    // cannot pay twice.
    bool waitingInterstitial_ = false;
    // The extra reward is paid once per win.
    bool extraRewardPaid_ = false;
    engine::Subscription loadStarted_, next_, reward_, back_, coins_, shop_, shopClosed_;
};

/*
 * Takes a won level from WinGame to the next load. WinGame closes the play interface and,
 * depending on the level, first asks for a store review or an interstitial; the paths meet in
 * SetWinGameState, which pays, stores the progress and starts the timer for the win state. Next
 * and Back then load the next level. The flag winGame blocks a second win until a load starts, and
 * together with the running timer it decides whether those two buttons act.
 */
#include "gameplay/flow/GameWinController.h"

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Models/CoinValueModel.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "gameplay/choose/ChoosePanelController.h"
#include "gameplay/flow/GameWinView.h"
#include "levels/BalanceValues.h"
#include "levels/GameLevelController.h"
#include "meta/menu/GamePanelView.h"
#include "meta/menu/MenuController.h"
#include "meta/shop/ShopWindowController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Sdk.h"

void GameWinController::InjectFields(di::Injector& in) {
    in(gameWinView);
    in(gameLevelController);
    in(gamePanelView);
    in(statisticSystemController);
    in(choosePanelController);
    in(menuController);
    in(coinValueModel);
    in(baseAdSystem);
    in(shopWindowController);
}

void GameWinController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    // A level load is what ends a win; until then further WinGame calls are ignored.
    if (auto* levels = gameLevelController.get())
        loadStarted_ = levels->OnLoadStarted().Subscribe([this] { winGame = false; });
    if (auto* view = gameWinView.get()) {
        next_ = view->NextBtnClickedAction.Subscribe([this] { NextBtnClicked(); });
        reward_ = view->RewardBtnClickedAction.Subscribe([this] { RewardBtnClicked(); });
        back_ = view->BackBtnClickedAction.Subscribe([this] { BackBtnClicked(); });
        shop_ = view->ShopBtnClickedAction.Subscribe([this] { ShopBtnClicked(); });
    }
    if (auto* shop = shopWindowController.get()) shopClosed_ = shop->OnShopClosed.Subscribe([this] { ShopClosed(); });
    // Keeps the shop marker in step with the balance, for instance when the extra reward is added.
    if (coinValueModel) coins_ = coinValueModel->OnValueChanged.Subscribe([this] { UpdateShopNot(); });
}

void GameWinController::OnDestroy() {
    loadStarted_.Reset();
    next_.Reset();
    reward_.Reset();
    back_.Reset();
    coins_.Reset();
    shop_.Reset();
    shopClosed_.Reset();
}

// A null category is sent as an absent value, not as an empty string.
void GameWinController::Send(const std::string& name, const char* category) {
    if (auto* s = statisticSystemController.get())
        s->SendEvent(name, std::nullopt, category ? std::optional<std::string>(category) : std::nullopt);
}

void GameWinController::WinGame() {
    if (winGame) return;
    winGame = true;
    extraRewardPaid_ = false;
    if (auto* panel = gamePanelView.get()) panel->Hide();
    if (auto* choose = choosePanelController.get()) choose->HidePanel();
    if (auto* ads = baseAdSystem.get()) ads->HideBanner();

    auto* levels = gameLevelController.get();
    // With the default of 3, winning level 3 may ask for a review, levels 1 and 2 go straight to
    // the win, and level 4 onwards tries an interstitial.
    if (levels && levels->CurrentLevel() == showRateUsWinLevel && sdk::Installed() && sdk::StoreReview().CanRequestReview()) {
        // The answer may come after this object is gone, so the callback holds a reference it can
        // test instead of a bare this.
        engine::ObjRef<GameWinController> self(this);
        sdk::StoreReview().RequestReview([self] {
            if (auto* c = self.get()) c->ContinueWinGameProcess();
        });
        return;
    }
    ContinueWinGameProcess();
}

void GameWinController::ContinueWinGameProcess() {
    auto* levels = gameLevelController.get();
    auto* ads = baseAdSystem.get();
    // The comparison includes the review level itself, so a review and an interstitial do not fall
    // on the same win. Without an ad system the win is paid at once.
    if (!levels || levels->CurrentLevel() <= showRateUsWinLevel || !ads) {
        SetWinGameState();
        return;
    }
    ads->SetInterstitialCallbacks(this);
    // Set before the show call, so that a close or a failure reported during the call is already
    // expected.
    waitingInterstitial_ = true;
    ads->ShowInterstetial(
        [this, ads](bool loaded) {
            // Nothing was shown, so there is no close to wait for and the win goes on from here.
            // Otherwise OnInterstitialClosed continues it.
            if (!loaded) {
                waitingInterstitial_ = false;
                ads->SetInterstitialCallbacks(nullptr);
                SetWinGameState();
                return;
            }
            Send("INTERSTETIAL: WIN", "all");
            Send("INTERSTETIAL", nullptr);
        },
        kInterstitialPlacement);
}

void GameWinController::OnInterstitialClosed() {
    if (auto* ads = baseAdSystem.get()) ads->SetInterstitialCallbacks(nullptr);
    if (!waitingInterstitial_) return;
    // Cleared before the payment, so a repeated close report stops at the check above.
    waitingInterstitial_ = false;
    SetWinGameState();
}

void GameWinController::SetWinGameState() {
    {
        // The reward and the progress it pays for are kept together: coins kept without the
        // progress would pay the same level again at the next start.
        auto save = engine::PlayerPrefs::Group();
        if (coinValueModel) {
            coinValueModel->AddValue(BalanceValues::GetLevelRewardAmount());
            coinValueModel->Save();
        }
        // Raised before the level number moves on, so listeners still read the won level as the
        // current one.
        OnGameWin.Invoke();
        if (auto* levels = gameLevelController.get()) {
            // Read once before the changes: winning level 5 stores 5 as completed and 6 as
            // current.
            int won = levels->CurrentLevel();
            levels->SetMaxCompletedLevel(won);
            levels->SetCurrentLevel(won + 1);
            // Closed on the win screen, the game must show at its next start the number of the
            // level the win stored, not the won one's for ever after.
            levels->StoreNextFakeLevel();
        }
        save.Commit();
    }
    if (auto* view = gameWinView.get()) {
        view->SetRewardTxt(BalanceValues::GetLevelRewardAmount());
        view->SetExtraRewardTxt(BalanceValues::GetExtraLevelRewardAmount());
        view->ActivateExtraValueBtn();
        view->ShowPreWinState();
    }
    OnPreWinState.Invoke();
    // The timer's name matters: Next and Back test it to refuse presses until the win state is up.
    Invoke(kWinStateTimer, winstateTimeInSec, [this] {
        OnWinState.Invoke();
        UpdateShopNot();
        if (auto* view = gameWinView.get()) view->ShowWinState();
    });
}

void GameWinController::UpdateShopNot() {
    auto* view = gameWinView.get();
    if (!view || !coinValueModel) return;
    // With the default threshold 400 coins show the marker and 399 hide it.
    if (coinValueModel->CurrentValue() < coinToShowShopNot) view->HideShopNot();
    else view->ShowShopNot();
}

int GameWinController::GetExtraRewardValue() const { return BalanceValues::GetExtraLevelRewardAmount(); }

// Only requests the video; the loaded callback just reports the start. The coins are paid in
// OnRewardedVideoFinished, so this object must be the listener before the video is shown.
void GameWinController::RewardBtnClicked() {
    auto* ads = baseAdSystem.get();
    if (!ads || extraRewardPaid_) return;
    ads->SetRewardedVideoCallbacks(this);
    ads->ShowRewardedVideo(
        [this](bool loaded) {
            if (loaded) Send("REWARD START", nullptr);
        },
        kRewardedPlacement);
}

void GameWinController::OnRewardedVideoFinished(double, std::string) {
    // A second finish of the same win (a double report, or a tap after the reward) pays nothing.
    if (extraRewardPaid_) return;
    extraRewardPaid_ = true;
    int total = BalanceValues::GetExtraLevelRewardAmount();
    if (auto* view = gameWinView.get()) view->SetRewardTxt(total);
    if (coinValueModel) {
        // The level reward was already paid in SetWinGameState, so only the difference is added.
        // If the level paid 50 and the extra total were 150, this adds 100 while the screen shows
        // 150. The amount reported by the ad is not used.
        coinValueModel->AddValue(total - BalanceValues::GetLevelRewardAmount());
        coinValueModel->Save();
    }
    if (auto* view = gameWinView.get()) {
        view->SetExtraRewardTxt(total);
        view->DeacteExtraValueBtn();
    }
    Send("REWARD FINISH", nullptr);
    Send("REWARD: GET COIN AFTHER WIN", nullptr);
}

void GameWinController::Show() {
    if (auto* view = gameWinView.get()) view->Show();
    if (auto* panel = gamePanelView.get()) panel->Hide();
}

// Ends the win screen for good: the game panel returns and OnWinClosed is raised.
void GameWinController::Hide() {
    if (auto* view = gameWinView.get()) view->Hide();
    if (auto* panel = gamePanelView.get()) panel->Show();
    OnWinClosed.Invoke();
}

void GameWinController::ShopBtnClicked() {
    Send("OPEN SHOP AFTHER WIN", nullptr);
    shopIsOpen = true;
    if (auto* shop = shopWindowController.get()) shop->Show();
    // Only the screen goes: the win is not over, so neither the panel nor the win's close event.
    if (auto* view = gameWinView.get()) view->Hide();
}

// Runs on OnShopClosed and can also be called directly. Clearing the flag makes a second call for
// the same close do nothing.
void GameWinController::ShopClosed() {
    if (!shopIsOpen) return;
    Show();
    shopIsOpen = false;
}

void GameWinController::NextBtnClicked() {
    // The win state is the only one with the buttons; a press before it (or twice) would skip
    // a level.
    if (!winGame || IsInvoking(kWinStateTimer)) return;
    // The load clears winGame through OnLoadStarted, after which another press is refused.
    if (auto* levels = gameLevelController.get()) levels->LoadNextLevel(false);
    Hide();
}

void GameWinController::BackBtnClicked() {
    if (!winGame || IsInvoking(kWinStateTimer)) return;
    if (auto* levels = gameLevelController.get()) levels->LoadNextLevel(false);
    Hide();
    // Opened after Hide, which has just put the game panel back.
    if (auto* menu = menuController.get()) menu->Show(true);
}

/*
 * Runs a lost attempt from LooseGame to the way out. The step bar's completed count chooses
 * between an immediate rewind or restart and the two-stage lose screen, which moves forward on
 * named timers. View buttons, resume reports and level loads arrive as events and count only while
 * screenShown_ is set. Reset restores the step backup and continues the attempt, RestartLevel
 * starts the level over, and Back restarts it and opens the menu.
 */
#include "gameplay/flow/GameLooseController.h"

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Models/CoinValueModel.h"
#include "gameplay/choose/ChoosePanelController.h"
#include "gameplay/flow/GameLooseView.h"
#include "gameplay/flow/ResumeRewardController.h"
#include "gameplay/steps/LevelStepBackupController.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "levels/GameLevelController.h"
#include "meta/menu/MenuController.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
constexpr const char* kShow2Stage = "Show2Stage";
constexpr const char* kShowRestartBtn = "ShowRestartBtn";
constexpr const char* kResetLevelSetep = "ResetLevelSetep";
}  // namespace

void GameLooseController::InjectFields(di::Injector& in) {
    in(gameLooseView);
    in(gameLevelController);
    in(choosePanelController);
    in(resumeRewardController);
    in(LevelStepBackupController);
    in(levelStepUIController);
    in(baseAdSystem);
    in(coinValueModel);
    in(menuController);
}

void GameLooseController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* view = gameLooseView.get()) {
        restart_ = view->RestartBtnClickedAction.Subscribe([this] {
            if (screenShown_) RestartLevel();
        });
        resumeMoney_ = view->ResumeMoneyBtnClicked.Subscribe([this] { ResumeMoneyBtnClicked(); });
        back_ = view->BackBtnClicked.Subscribe([this] { BackBtnClicked(); });
    }
    if (auto* resume = resumeRewardController.get()) {
        rewardSuccess_ = resume->RewardShowedSucces.Subscribe([this] {
            if (screenShown_) Reset();
        });
        rewardFailed_ = resume->RewardShowedFailled.Subscribe([this] {
            if (screenShown_) RestartLevel();
        });
        timeEnd_ = resume->OnTimeEnd.Subscribe([this] {
            if (screenShown_) RestartLevel();
        });
    }
    // A level load (next level from a menu, a developer's jump) ends whatever the lose screen
    // was waiting for.
    if (auto* levels = gameLevelController.get())
        loadStarted_ = levels->OnLoadStarted().Subscribe([this] {
            if (screenShown_) HideScreen();
        });
}

// The handlers capture this, so none may stay subscribed once the object is gone.
void GameLooseController::OnDestroy() {
    restart_.Reset();
    resumeMoney_.Reset();
    back_.Reset();
    rewardSuccess_.Reset();
    rewardFailed_.Reset();
    timeEnd_.Reset();
    loadStarted_.Reset();
}

// The bar is told the lost step as completed + 1: with 2 steps done, step 3 is marked. Without a
// bar the count stays 0 and the loss is handled as one on the first step.
void GameLooseController::LooseGame() {
    int completed = 0;
    if (auto* bar = levelStepUIController.get()) {
        completed = bar->currentCompletedStep;
        bar->UpdateVisualStepState(completed + 1, LevelStepType::LOOSE);
    }
    if (auto* choose = choosePanelController.get()) choose->HidePanel();
    if (auto* ads = baseAdSystem.get()) ads->HideBanner();
    if (completed != 0) SetLooseState();
    else LooseOn1Step();
}

void GameLooseController::LooseOn1Step() {
    OnFirstStepSpecialLoose.Invoke();
    // Clears pending timers, including a second restore left from an earlier loss.
    CancelInvoke();
    auto* levels = gameLevelController.get();
    int level = levels ? levels->CurrentLevel() : 0;
    // Without a level controller the level reads as 0, which also takes the restart branch.
    if (level != 1) {
        RestartLevel();
        return;
    }
    Reset();
    // Level 1 gets its backup restored twice, now and after half a second. The later call goes to
    // the backup directly, so OnReset is raised only once.
    Invoke(kResetLevelSetep, kSecondRestoreDelay, [this] { ResetLevelSetep(); });
}

void GameLooseController::ResetLevelSetep() {
    if (auto* backup = LevelStepBackupController.get()) backup->Reset();
}

void GameLooseController::SetLooseState() {
    screenShown_ = true;
    Show1Stage();
    // With the default times stage 2 comes 1.5 s after the loss and the restart button another 1.5
    // s later, at 3 s.
    Invoke(kShow2Stage, stage2TimeInSec, [this] { Show2Stage(); });
    OnLoose.Invoke();
}

void GameLooseController::Show1Stage() {
    if (auto* view = gameLooseView.get()) view->Show1Stage();
}

void GameLooseController::Show2Stage() {
    // The view's HideAll leaves the restart button's own state alone, so one shown on an earlier
    // loss would otherwise appear at once.
    HideRestartBtn();
    if (auto* view = gameLooseView.get()) view->Show2Stage();
    if (auto* resume = resumeRewardController.get()) resume->Show();
    if (auto* view = gameLooseView.get()) {
        // At the default price a balance of 200 shows the button and 199 hides it, as does a
        // missing coin model.
        bool affordable = coinValueModel && coinValueModel->CurrentValue() >= resumeMoneyValue;
        if (affordable) view->ShowResumeMoneyBtn();
        else view->HideResumeMoneyBtn();
    }
    OnLooseEnd.Invoke();
    Invoke(kShowRestartBtn, restartVisualShowTime, [this] { ShowRestartBtn(); });
}

void GameLooseController::ShowRestartBtn() {
    if (auto* view = gameLooseView.get()) view->ShowRestartBtn();
}

void GameLooseController::HideRestartBtn() {
    if (auto* view = gameLooseView.get()) view->HideRestartBtn();
}

void GameLooseController::HideScreen() {
    // Lowered first, so that a resume report raised while the parts are being hidden finds the
    // screen already closed.
    screenShown_ = false;
    // A timer left running would bring stage 2 or the countdown back over the next attempt.
    CancelInvoke(kShow2Stage);
    CancelInvoke(kShowRestartBtn);
    if (auto* resume = resumeRewardController.get()) resume->Hide();
    if (auto* view = gameLooseView.get()) view->HideAll();
}

// OnReset comes last, so its listeners run with the steps restored and the screen closed.
void GameLooseController::Reset() {
    if (auto* backup = LevelStepBackupController.get()) backup->Reset();
    HideScreen();
    OnReset.Invoke();
}

// Unlike Reset, this raises no OnReset. The first-step path uses it too, without the lose screen
// having been shown for that loss.
void GameLooseController::RestartLevel() {
    if (auto* levels = gameLevelController.get()) levels->Restart();
    HideScreen();
}

void GameLooseController::ResumeMoneyBtnClicked() {
    if (!screenShown_ || !coinValueModel) return;
    // The button is shown for a balance that covered the price; it may not cover it any more.
    if (!coinValueModel->DecValue(resumeMoneyValue)) return;
    // Spent coins are stored at once, as earned ones are: a closed game must not give them back.
    // What the resume itself stores goes with them.
    auto save = engine::PlayerPrefs::Group();
    coinValueModel->Save();
    Reset();
    save.Commit();
}

// Does its own closing instead of calling HideScreen, because here the timers are cleared without
// naming them. The menu opens last, over a level that has already been restarted.
void GameLooseController::BackBtnClicked() {
    if (!screenShown_) return;
    if (auto* levels = gameLevelController.get()) levels->Restart();
    if (auto* view = gameLooseView.get()) view->HideAll();
    CancelInvoke();
    screenShown_ = false;
    if (auto* resume = resumeRewardController.get()) resume->Hide();
    if (auto* menu = menuController.get()) menu->Show(true);
}

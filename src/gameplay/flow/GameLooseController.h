// The end of a lost attempt: at the first step a silent rewind (level 1) or a restart; later the
// lose screen in two stages, from which the player resumes by video or for coins, restarts, or
// goes back to the menu. A countdown left to run out restarts.
#pragma once

#include "gameplay/actions/IGameEndControllers.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameLooseView;
class GameLevelController;
class ChoosePanelController;
class ResumeRewardController;
class LevelStepBackupController;
class LevelStepUIController;
class CoinValueModel;
class MenuController;
namespace Framework::Managers::Ads {
class BaseAdSystem;
}

class GameLooseController : public engine::Behaviour, public di::IInjectable, public IGameLooseController {
public:
    static constexpr float kSecondRestoreDelay = 0.5f;

    engine::Event<> OnLoose;
    engine::Event<> OnLooseEnd;
    engine::Event<> OnReset;
    engine::Event<> OnFirstStepSpecialLoose;
    engine::ObjRef<GameLooseView> gameLooseView;
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<ChoosePanelController> choosePanelController;
    engine::ObjRef<ResumeRewardController> resumeRewardController;
    engine::ObjRef<::LevelStepBackupController> LevelStepBackupController;
    engine::ObjRef<LevelStepUIController> levelStepUIController;
    engine::ObjRef<Framework::Managers::Ads::BaseAdSystem> baseAdSystem;
    float stage2TimeInSec = 1.5f;
    float restartVisualShowTime = 1.5f;
    int resumeMoneyValue = 200;
    // A shared plain instance of the scene's container, alive as long as the scene.
    CoinValueModel* coinValueModel = nullptr;
    engine::ObjRef<MenuController> menuController;

    void LooseGame() override;
    void Reset();
    void RestartLevel();
    void LooseOn1Step();
    void SetLooseState();
    void Show1Stage();
    void Show2Stage();
    void ShowRestartBtn();
    void HideRestartBtn();
    void ResetLevelSetep();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<GameLooseController>&) {}

private:
    void ResumeMoneyBtnClicked();
    void BackBtnClicked();
    void HideScreen();

    // The lose screen is up (from stage 1 until a way on was taken): its buttons and the resume
    // reports act only then, so a late or repeated press cannot resume or restart twice.
    bool screenShown_ = false;
    engine::Subscription restart_, resumeMoney_, back_, rewardSuccess_, rewardFailed_, timeEnd_, loadStarted_;
};

// One option cell of the choice panel: a tap picks it (after a rewarded video for a rewarded
// cell), tints it and plays the right or wrong feedback.
#pragma once

#include <memory>

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Interfaces/IAudioSystem.h"
#include "framework/Interfaces/IRewardedVideoAdListener.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/di/Injectable.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// Declared at global scope because ChoosPanelCell has a member of the same name; inside the class
// the type is reached with a leading ::.
class LevelStepBackupController;

// Blocking and dimming are separate: clickBlock refuses taps, blockMask only covers the picture.
// BlockCell sets both, LockAsPicked blocks without the cover, and UnBlockCell clears both. Right
// or wrong, sound and delay are filled in from outside through ChoosePanelView::FillData, so they
// must be set before a pick.
class ChoosPanelCell : public engine::Behaviour,
                       public di::IInjectable,
                       public Framework::Interfaces::IRewardedVideoAdListener {
public:
    static constexpr const char* kRewardPlacement = "use_special_choose";

    engine::ObjRef<engine::Button> button;
    engine::ObjRef<engine::Image> imageSlot;
    engine::ObjRef<engine::GameObject> blockMask;
    // The four service pointers stay null until EnsureInjected has run, and uses of them check for
    // null.
    IAudioSystem* audioSystem = nullptr;
    Framework::Managers::Ads::BaseAdSystem* baseAdSystem = nullptr;
    ::LevelStepBackupController* LevelStepBackupController = nullptr;
    Framework::Managers::Statistics::StatisticSystemController* statisticSystemController = nullptr;
    engine::ObjRef<engine::GameObject> rightChooseAnim;
    engine::ObjRef<engine::Image> chooseButtonImage;
    engine::Color choosedStateColor = engine::Color::White();
    engine::Color notChoosedStateColor = engine::Color::White();
    engine::ObjRef<engine::GameObject> choosedShadow;
    engine::ObjRef<engine::GameObject> notChoosedShadow;
    // Seconds from the pick to the right-answer feedback; a wrong answer does not use it.
    // ChoosePanelController adds its own 2 s to the same value for the close, so 0.5 here means
    // feedback at 0.5 s and closing at 2.5 s.
    float winanimDelay = 0;
    std::shared_ptr<engine::AudioClip> winSound;
    bool isReward = false;
    engine::ObjRef<engine::GameObject> wrongChooseAnim;
    bool isWinChoose = false;
    bool clickBlock = false;
    // Zero-based place in the view's cell list, written by ChoosePanelView::SetIndices. Opening
    // with 3 options keeps cells 0, 1 and 2 and hides those from 3 up.
    int index = 0;
    // Carries the cell's index. For a rewarded cell it fires when a finished video closes, not at
    // the tap.
    engine::Event<int> OnCellClicked;
    engine::Event<> OnCellShowed;

    void Show();
    void Hide();
    void SetChoosedState();
    void SetNotChoosedState();
    void ShowChooseAnim();
    void ShowRightChooseAnim();
    void ShowWrongChooseAnim();
    void BlockCell();
    void UnBlockCell();
    // Refuses further taps without the mask that dims the other options.
    void LockAsPicked();
    void SetIndex(int _index) { index = _index; }
    void SetBlockMaskStatus(bool _status);
    void FillImage(const std::shared_ptr<engine::Sprite>& _sprite);

    // The button's click.
    void OnClick();
    // Another cell was picked while this one's video was still running: its close must not
    // make a second pick.
    void ForgetPendingReward() { rewardPending_ = false; }
    bool RewardPending() const { return rewardPending_; }

    // The close decides: true makes the pick, false gives the cell back and resets the step.
    // Without a pending reward it does nothing.
    void OnRewardedVideoClosed(bool finished) override;
    // Sends statistics only; the pick waits for the close.
    void OnRewardedVideoFinished(double amount, std::string name) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void InjectFields(di::Injector& in) override;

    // winSound, winanimDelay and isWinChoose are left out because FillData overwrites them with
    // the data of the option shown.
    static void Describe(engine::Fields<ChoosPanelCell>& f) {
        f("button", &ChoosPanelCell::button);
        f("imageSlot", &ChoosPanelCell::imageSlot);
        f("blockMask", &ChoosPanelCell::blockMask);
        f("rightChooseAnim", &ChoosPanelCell::rightChooseAnim);
        f("chooseButtonImage", &ChoosPanelCell::chooseButtonImage);
        f("choosedStateColor", &ChoosPanelCell::choosedStateColor);
        f("notChoosedStateColor", &ChoosPanelCell::notChoosedStateColor);
        f("choosedShadow", &ChoosPanelCell::choosedShadow);
        f("notChoosedShadow", &ChoosPanelCell::notChoosedShadow);
        f("isReward", &ChoosPanelCell::isReward);
        f("wrongChooseAnim", &ChoosPanelCell::wrongChooseAnim);
    }

private:
    void Pick();
    void SendEvent(const char* name);
    void EnsureInjected();

    bool injected_ = false;
    // True from the "loaded" answer until the video closes, the cell is shown again, or
    // ForgetPendingReward is called.
    bool rewardPending_ = false;
    engine::Subscription click_;
};

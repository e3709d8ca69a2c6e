/*
 * Runs one option cell from opening to pick. A click tints the cell, then either picks at once or,
 * for a rewarded cell, asks the ad system for a video and leaves the decision to the close
 * callback. Both ways end in ShowChooseAnim and OnCellClicked, through which the panel view learns
 * of the pick. clickBlock refuses taps, while rewardPending_ decides whether a video's close still
 * matters.
 */
#include "gameplay/choose/ChoosPanelCell.h"

#include <optional>

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/steps/LevelStepBackupController.h"
#include "platform/di/Container.h"

namespace {
void SetActive(const engine::ObjRef<engine::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}
}  // namespace

void ChoosPanelCell::InjectFields(di::Injector& in) {
    in(audioSystem);
    in(baseAdSystem);
    in(LevelStepBackupController);
    in(statisticSystemController);
}

// The flag is set before the injection, so the services are asked for once, whichever of Start or
// the first click comes first.
void ChoosPanelCell::EnsureInjected() {
    if (injected_) return;
    injected_ = true;
    Framework::MonoInjectionExtension::Inject(*this);
}

void ChoosPanelCell::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (auto* b = button.get()) click_ = b->onClick.Subscribe([this] { OnClick(); });
}

void ChoosPanelCell::Start() { EnsureInjected(); }

void ChoosPanelCell::OnDestroy() {
    click_.Reset();
    CancelInvoke();
}

// Clears what the previous opening left: tint, mask, feedback, tap block and a pending video.
// OnCellShowed comes last, so its listeners find the cell active and already reset.
void ChoosPanelCell::Show() {
    SetNotChoosedState();
    SetActive(blockMask, false);
    SetActive(rightChooseAnim, false);
    SetActive(wrongChooseAnim, false);
    clickBlock = false;
    rewardPending_ = false;
    gameObject().SetActive(true);
    OnCellShowed.Invoke();
}

void ChoosPanelCell::Hide() { gameObject().SetActive(false); }

void ChoosPanelCell::SetChoosedState() {
    SetActive(notChoosedShadow, false);
    SetActive(choosedShadow, true);
    if (auto* image = chooseButtonImage.get()) image->color = choosedStateColor;
}

void ChoosPanelCell::SetNotChoosedState() {
    SetActive(notChoosedShadow, true);
    SetActive(choosedShadow, false);
    if (auto* image = chooseButtonImage.get()) image->color = notChoosedStateColor;
}

void ChoosPanelCell::BlockCell() {
    clickBlock = true;
    SetBlockMaskStatus(true);
}

void ChoosPanelCell::LockAsPicked() {
    clickBlock = true;
    SetBlockMaskStatus(false);
}

void ChoosPanelCell::UnBlockCell() {
    clickBlock = false;
    SetBlockMaskStatus(false);
}

void ChoosPanelCell::SetBlockMaskStatus(bool _status) { SetActive(blockMask, _status); }

void ChoosPanelCell::FillImage(const std::shared_ptr<engine::Sprite>& _sprite) {
    if (auto* image = imageSlot.get()) image->sprite = _sprite;
}

// Right feedback waits winanimDelay, wrong feedback is immediate. With a delay of 1.5 the right
// mark and its sound come 1.5 s after the pick.
void ChoosPanelCell::ShowChooseAnim() {
    if (isWinChoose) Invoke("ShowRightChooseAnim", winanimDelay, [this] { ShowRightChooseAnim(); });
    else ShowWrongChooseAnim();
}

void ChoosPanelCell::ShowRightChooseAnim() {
    SetActive(rightChooseAnim, true);
    if (audioSystem) audioSystem->PlaySound(winSound, 1.0f, false, false);
}

void ChoosPanelCell::ShowWrongChooseAnim() { SetActive(wrongChooseAnim, true); }

void ChoosPanelCell::SendEvent(const char* name) {
    if (statisticSystemController) statisticSystemController->SendEvent(name, std::nullopt, std::nullopt);
}

void ChoosPanelCell::OnClick() {
    EnsureInjected();
    if (clickBlock) return;
    SetChoosedState();
    if (!isReward) {
        Pick();
        return;
    }
    // Without an ad system no video can be ready: the same as an answer of "not loaded".
    if (!baseAdSystem) return;
    baseAdSystem->SetRewardedVideoCallbacks(this);
    baseAdSystem->ShowRewardedVideo(
        [this](bool loaded) {
            if (!loaded) return;
            // Blocking waits for the "loaded" answer: after "not loaded" the cell still takes
            // taps. The mask covers the cell while the video is pending.
            BlockCell();
            rewardPending_ = true;
            SendEvent("REWARD START");
        },
        kRewardPlacement);
}

// Locks before announcing, so a repeated tap during the feedback is refused by clickBlock.
void ChoosPanelCell::Pick() {
    LockAsPicked();
    ShowChooseAnim();
    OnCellClicked.Invoke(index);
}

void ChoosPanelCell::OnRewardedVideoFinished(double, std::string) {
    SendEvent("REWARD: SPECIAL CHOOSE");
    SendEvent("REWARD FINISH");
}

void ChoosPanelCell::OnRewardedVideoClosed(bool finished) {
    // Only the close of this cell's own running video counts: a late close after the panel was
    // picked elsewhere, hidden or reopened must neither pick nor rewind the step.
    if (!rewardPending_) return;
    // Cleared before anything else happens, so a second close of the same video is ignored.
    rewardPending_ = false;
    if (finished) {
        ShowChooseAnim();
        // The mask put on by BlockCell is still there; the view's handler for this event takes it
        // off through LockAsPicked.
        OnCellClicked.Invoke(index);
        return;
    }
    // An unfinished video is no pick: the block and the tint are undone before the step is reset.
    UnBlockCell();
    SetNotChoosedState();
    if (LevelStepBackupController) LevelStepBackupController->Reset();
}

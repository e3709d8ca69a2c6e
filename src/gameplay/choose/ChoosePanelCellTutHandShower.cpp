/*
 * Ties a tutorial hand to one cell's events. When the cell is shown, the current level, the
 * completed step count and the cell's index are compared with the listed entries, and a match
 * schedules the hand after its delay. A click on the cell hides the hand.
 */
#include "gameplay/choose/ChoosePanelCellTutHandShower.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "levels/GameLevelController.h"
#include "platform/di/Container.h"

void ChoosePanelCellTutHandShower::InjectFields(di::Injector& in) {
    in(gameLevelController);
    in(levelStepUIController);
}

void ChoosePanelCellTutHandShower::EnsureInjected() {
    if (injected_) return;
    injected_ = true;
    Framework::MonoInjectionExtension::Inject(*this);
}

void ChoosePanelCellTutHandShower::Awake() {
    if (!choosPanelCell) choosPanelCell = GetComponent<ChoosPanelCell>();
    auto* cell = choosPanelCell.get();
    if (!cell) return;
    // Kept apart from choosPanelCell so that OnDestroy removes the handlers from the very cell
    // they were added to, even if the public reference has changed since.
    subscribedTo_ = cell;
    showed_ = cell->OnCellShowed.Add([this] { OnCellShowed(); });
    clicked_ = cell->OnCellClicked.Add([this](int i) { OnCellClicked(i); });
}

void ChoosePanelCellTutHandShower::Start() { EnsureInjected(); }

void ChoosePanelCellTutHandShower::OnDestroy() {
    if (auto* cell = subscribedTo_.get()) {
        cell->OnCellShowed.Remove(showed_);
        cell->OnCellClicked.Remove(clicked_);
    }
    subscribedTo_.Reset();
    CancelInvoke();
}

void ChoosePanelCellTutHandShower::HideHand() {
    if (auto* hand = tutHand.get()) hand->SetActive(false);
}

void ChoosePanelCellTutHandShower::OnCellShowed() {
    // The cell is shown as the panel opens, which may come before this component's first frame.
    EnsureInjected();
    // Comes before the early return, so a hand left from an earlier opening goes away even when no
    // entry can be looked up.
    HideHand();
    auto* cell = choosPanelCell.get();
    if (!cell || !gameLevelController) return;
    int level = gameLevelController->currentLevel;
    int step = levelStepUIController ? levelStepUIController->currentCompletedStep : 0;
    for (const auto& entry : tutHandShowerDataList) {
        // All three must match: an entry for level 3, step 0, option 1 fires only on the cell with
        // index 1.
        if (entry.levelToShow != level || entry.stepToShow != step || entry.chooseToShow != cell->index) continue;
        Invoke("ShowHand", entry.delayToShowInSec, [this] {
            if (auto* hand = tutHand.get()) hand->SetActive(true);
        });
    }
}

void ChoosePanelCellTutHandShower::OnCellClicked(int) { HideHand(); }

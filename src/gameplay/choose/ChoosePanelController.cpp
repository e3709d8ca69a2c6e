/*
 * Stands between the panel actions and the view. An opening first shows the cells, then fills them
 * one by one, which also collects the indices of the right options. A pick reported by the view is
 * passed on to listeners, and if its index is in that list, a delayed call counts the step and
 * hides the panel. Hiding empties the list for the next opening.
 */
#include "gameplay/choose/ChoosePanelController.h"

#include <algorithm>
#include <string>

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"

void ChoosePanelController::InjectFields(di::Injector& in) {
    in(choosePanelView);
    in(vibrationSystem);
}

void ChoosePanelController::Start() { EnsureStarted(); }

// A panel action may open the panel in the frame the controller was made, before it started.
void ChoosePanelController::EnsureStarted() {
    if (started_) return;
    started_ = true;
    Framework::MonoInjectionExtension::Inject(*this);
    if (choosePanelView) viewClicks_ = choosePanelView->OnCellClicked.Subscribe([this](int i) { OnViewCellClicked(i); });
}

void ChoosePanelController::OnDestroy() {
    viewClicks_.Reset();
    CancelInvoke();
}

bool ChoosePanelController::PanelIsShown() {
    EnsureStarted();
    return choosePanelView && choosePanelView->IsShown();
}

int ChoosePanelController::CellCount() {
    EnsureStarted();
    return choosePanelView ? choosePanelView->CellCount() : 0;
}

void ChoosePanelController::ShowChoosePanel(int _numberOfChooses) {
    EnsureStarted();
    if (!choosePanelView) return;
    // Too many options are only logged; the view then shows the cells it has.
    if (_numberOfChooses > choosePanelView->CellCount())
        engine::Log::Error("CHOOSEEE " + std::to_string(_numberOfChooses) + " options for " +
                           std::to_string(choosePanelView->CellCount()) + " cells");
    choosePanelView->Show(_numberOfChooses);
}

void ChoosePanelController::FillChooseData(int _index, const ChooseData& _chooseData) {
    EnsureStarted();
    // An option without a cell can never be picked: it must not count as a right one either.
    if (!choosePanelView || !choosePanelView->FillData(_index, _chooseData)) return;
    if (_chooseData.winChooseAnimData.winChoose) {
        // The delay before the feedback is added so that the mark stays visible for the full 2 s:
        // 1.5 gives a close 3.5 s after the pick.
        cellClickLatency = _chooseData.winChooseAnimData.windAnimDelay + kCloseAfterFeedback;
        winIndexList.push_back(_index);
    }
}

void ChoosePanelController::OnViewCellClicked(int i) {
    // Listeners run before the pick is stored, so during this call LastChoosedCell() still gives
    // the previous one.
    OnCellClicked.Invoke(i);
    lastChoosedCell = i;
    engine::Log::Debug("CHOOSEEE " + std::to_string(i));
    if (std::find(winIndexList.begin(), winIndexList.end(), i) != winIndexList.end()) {
        engine::Log::Debug("CHOOSEEE WIN " + std::to_string(i));
        // Not cancelled by a close: each right pick closes once, even if the flow hid it first.
        Invoke("HideChoosepanelAftherWin", cellClickLatency, [this] { HideChoosepanelAftherWin(); });
    }
}

void ChoosePanelController::HideChoosepanelAftherWin() {
    if (vibrationSystem) vibrationSystem->LightVibrate();
    // The new count is one above the bar's present one, so 1 becomes 2. Without a bar in the scene
    // the panel still closes.
    if (auto* bar = engine::World::Current().FindObjectOfType<LevelStepUIController>())
        bar->StepCompleted(bar->currentCompletedStep + 1);
    HidePanel();
}

void ChoosePanelController::HidePanel() {
    if (choosePanelView) choosePanelView->Hide();
    winIndexList.clear();
}

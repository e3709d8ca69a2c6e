#include "gameplay/steps/ChooseTrigger.h"

#include "gameplay/choose/ChoosePanelController.h"
#include "gameplay/steps/ActionShowChoosePanel.h"

void ChooseTrigger::Describe(engine::Fields<ChooseTrigger>& f) {
    f.Inherit<BaseTrigger>();
    f("actionShowChoosePanel", &ChooseTrigger::actionShowChoosePanel);
    f("targetNumberOfChoose", &ChooseTrigger::targetNumberOfChoose);
}

void ChooseTrigger::Start() {
    if (auto* action = actionShowChoosePanel.get()) {
        openSource_ = action;
        openHandler_ = action->OnChoosePanelOpen.Add([this](int) { OnPanelOpen(); });
    }
}

void ChooseTrigger::OnPanelOpen() {
    ChoosePanelController* panel = actionShowChoosePanel ? actionShowChoosePanel->GetChoosePanelController() : nullptr;
    if (!panel) return;
    // A reopening while still armed (a resume of an open panel) arms once, not twice.
    Disarm();
    armedOn_ = panel;
    clickHandler_ = panel->OnCellClicked.Add([this](int index) { OnCellClicked(index); });
}

void ChooseTrigger::OnCellClicked(int index) {
    // Withdrawn first: a consequence that reopens this panel at once arms the trigger afresh.
    Disarm();
    if (index + 1 == targetNumberOfChoose) CallTrigger();
}

void ChooseTrigger::Disarm() {
    if (auto* panel = armedOn_.get(); panel && clickHandler_) panel->OnCellClicked.Remove(clickHandler_);
    armedOn_.Reset();
    clickHandler_ = nullptr;
}

void ChooseTrigger::OnDestroy() {
    if (auto* action = openSource_.get()) action->OnChoosePanelOpen.Remove(openHandler_);
    // The panel is part of the game scene and outlives the level content.
    Disarm();
}

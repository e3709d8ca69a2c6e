#include "gameplay/steps/ActionShowChoosePanel.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "gameplay/choose/ChoosePanelController.h"
#include "platform/core/GameObject.h"

void ActionShowChoosePanel::InjectFields(di::Injector& in) { in(choosePanelController); }

// Injected when it starts, or when first asked to open: a panel action stopped by a trigger of
// the same frame in which the level was placed has not started yet.
void ActionShowChoosePanel::Start() {
    if (!choosePanelController) Framework::MonoInjectionExtension::Inject(*this);
}

int ActionShowChoosePanel::PanelId() const { return gameObject().GetInstanceID(); }

void ActionShowChoosePanel::StopAction() {
    if (!choosePanelController) Framework::MonoInjectionExtension::Inject(*this);
    ChoosePanelController* panel = choosePanelController;
    if (!panel || panel->PanelIsShown()) return;
    int n = static_cast<int>(chooseDatas.size());
    panel->ShowChoosePanel(n);
    for (int i = 0; i < n; ++i) panel->FillChooseData(i, chooseDatas[i]);
    OnChoosePanelOpen.Invoke(PanelId());
}

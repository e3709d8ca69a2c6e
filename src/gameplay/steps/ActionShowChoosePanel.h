// Opens the choice panel with its step's options when stopped (after its duration, or at once on
// a STOP, which is how a resume reopens it) and announces the opening with its panel id: the
// instance id of the scene object it sits on.
#pragma once

#include <vector>

#include "gameplay/actions/ActionBase.h"
#include "gameplay/choose/ChooseData.h"
#include "platform/core/Event.h"
#include "platform/di/Injectable.h"

class ChoosePanelController;

class ActionShowChoosePanel : public ActionBase, public di::IInjectable {
public:
    ChoosePanelController* choosePanelController = nullptr;
    std::vector<ChooseData> chooseDatas;  // one per option, in the order of the panel's cells
    engine::Event<int> OnChoosePanelOpen;

    ChoosePanelController* GetChoosePanelController() const { return choosePanelController; }
    int PanelId() const;

    void Start() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<ActionShowChoosePanel>& f) {
        f.Inherit<ActionBase>();
        f("chooseDatas", &ActionShowChoosePanel::chooseDatas);
    }

protected:
    void PlayAction() override {}
    void ResumeAction() override {}
    void PauseAction() override {}
    void StopAction() override;
};

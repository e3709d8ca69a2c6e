// The choice panel's logic, a service of the game scene: panel actions open and fill it, the
// choice triggers and analytics hear its picks, and a right pick closes it after a delay with
// the step counted.
#pragma once

#include <vector>

#include "framework/Interfaces/IVibrationSystem.h"
#include "gameplay/choose/ChooseData.h"
#include "gameplay/choose/ChoosePanelView.h"
#include "platform/core/Event.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ChoosePanelController : public engine::Behaviour, public di::IInjectable {
public:
    // From a right pick's feedback to the panel closing.
    static constexpr float kCloseAfterFeedback = 2.0f;

    ChoosePanelView* choosePanelView = nullptr;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;
    engine::Event<int> OnCellClicked;
    float cellClickLatency = 0;
    std::vector<int> winIndexList;
    int lastChoosedCell = 0;

    bool PanelIsShown();
    void ShowChoosePanel(int _numberOfChooses);
    void FillChooseData(int _index, const ChooseData& _chooseData);
    void HidePanel();
    void HideChoosepanelAftherWin();
    int LastChoosedCell() const { return lastChoosedCell; }
    // How many options the panel can show at once.
    int CellCount();

    void Start() override;
    void OnDestroy() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<ChoosePanelController>&) {}

private:
    void EnsureStarted();
    void OnViewCellClicked(int i);

    bool started_ = false;
    engine::Subscription viewClicks_;
};

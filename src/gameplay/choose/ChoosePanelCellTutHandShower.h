// The tutorial hand of one cell: shown a while after the cell opens at the levels and steps the
// designer listed, hidden when the cell is picked or opened anywhere else.
#pragma once

#include <vector>

#include "gameplay/choose/ChoosPanelCell.h"
#include "gameplay/choose/TutHandShowerData.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameLevelController;
class LevelStepUIController;

class ChoosePanelCellTutHandShower : public engine::Behaviour, public di::IInjectable {
public:
    GameLevelController* gameLevelController = nullptr;
    LevelStepUIController* levelStepUIController = nullptr;
    engine::ObjRef<ChoosPanelCell> choosPanelCell;
    std::vector<TutHandShowerData> tutHandShowerDataList;
    engine::ObjRef<engine::GameObject> tutHand;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<ChoosePanelCellTutHandShower>& f) {
        f("choosPanelCell", &ChoosePanelCellTutHandShower::choosPanelCell);
        f("tutHandShowerDataList", &ChoosePanelCellTutHandShower::tutHandShowerDataList);
        f("tutHand", &ChoosePanelCellTutHandShower::tutHand);
    }

private:
    void OnCellShowed();
    void OnCellClicked(int);
    void HideHand();
    void EnsureInjected();

    bool injected_ = false;
    engine::ObjRef<ChoosPanelCell> subscribedTo_;
    engine::Event<>::HandlerId showed_ = nullptr;
    engine::Event<int>::HandlerId clicked_ = nullptr;
};

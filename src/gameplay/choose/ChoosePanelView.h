// The choice panel on screen: its root and its cells in display order, a shorter row centred. It
// passes on the first pick of an opening and blocks every cell after it, dimming all but the pick.
#pragma once

#include <vector>

#include "gameplay/choose/ChooseData.h"
#include "gameplay/choose/ChoosPanelCell.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ChoosePanelView : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> visual;
    std::vector<engine::ObjRef<ChoosPanelCell>> choosPanelCells;
    engine::Event<int> OnCellClicked;

    bool IsShown() const;
    void Show(int numberOfActiveCells);
    // False when `_index` names no cell.
    bool FillData(int _index, const ChooseData& chooseData);
    void Hide();
    int CellCount() const { return static_cast<int>(choosPanelCells.size()); }
    ChoosPanelCell* Cell(int _index) const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ChoosePanelView>& f) {
        f("visual", &ChoosePanelView::visual);
        f("choosPanelCells", &ChoosePanelView::choosPanelCells);
    }

private:
    void OnCellClickedHandler(int _index);
    void Withdraw();
    void SetIndices();
    void CentreShownCells(int shown);

    bool created_ = false;
    std::vector<float> designX_;  // each cell's x as the scene placed it
    std::vector<engine::Event<int>::HandlerId> handlers_;  // one per cell while shown
};

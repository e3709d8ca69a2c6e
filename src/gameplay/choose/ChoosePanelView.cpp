#include "gameplay/choose/ChoosePanelView.h"

void ChoosePanelView::Awake() {
    if (created_) return;
    created_ = true;
    Hide();
    SetIndices();
}

void ChoosePanelView::SetIndices() {
    for (std::size_t i = 0; i < choosPanelCells.size(); ++i)
        if (auto* cell = choosPanelCells[i].get()) cell->SetIndex(static_cast<int>(i));
}

void ChoosePanelView::OnDestroy() { Withdraw(); }

ChoosPanelCell* ChoosePanelView::Cell(int _index) const {
    if (_index < 0 || _index >= CellCount()) return nullptr;
    return choosPanelCells[static_cast<std::size_t>(_index)].get();
}

bool ChoosePanelView::IsShown() const {
    auto* root = visual.get();
    return root && root->activeInHierarchy();
}

void ChoosePanelView::Show(int numberOfActiveCells) {
    // A panel opened before the view awoke (its object inactive in the scene file) still needs
    // the cells' indices.
    Awake();
    // Cells the designer added after the view awoke get their places too.
    SetIndices();
    if (auto* root = visual.get()) root->SetActive(true);
    // Handlers of an earlier opening that was never hidden are replaced, not doubled.
    Withdraw();
    for (auto& ref : choosPanelCells) {
        auto* cell = ref.get();
        if (!cell) {
            handlers_.push_back(nullptr);
            continue;
        }
        cell->Show();
        handlers_.push_back(cell->OnCellClicked.Add([this](int i) { OnCellClickedHandler(i); }));
    }
    for (auto& ref : choosPanelCells)
        if (auto* cell = ref.get(); cell && cell->index >= numberOfActiveCells) cell->Hide();
}

bool ChoosePanelView::FillData(int _index, const ChooseData& chooseData) {
    auto* cell = Cell(_index);
    if (!cell) return false;
    cell->winSound = chooseData.winChooseAnimData.audioClip;
    cell->winanimDelay = chooseData.winChooseAnimData.windAnimDelay;
    cell->isWinChoose = chooseData.winChooseAnimData.winChoose;
    cell->FillImage(chooseData.sprite);
    return true;
}

void ChoosePanelView::Hide() {
    if (auto* root = visual.get()) root->SetActive(false);
    Withdraw();
    // A video still running on a hidden panel must not rewind the level or pick when it closes.
    for (auto& ref : choosPanelCells)
        if (auto* cell = ref.get()) cell->ForgetPendingReward();
}

void ChoosePanelView::Withdraw() {
    for (std::size_t i = 0; i < choosPanelCells.size() && i < handlers_.size(); ++i)
        if (auto* cell = choosPanelCells[i].get(); cell && handlers_[i]) cell->OnCellClicked.Remove(handlers_[i]);
    handlers_.clear();
}

void ChoosePanelView::OnCellClickedHandler(int _index) {
    OnCellClicked.Invoke(_index);
    for (auto& ref : choosPanelCells)
        if (auto* cell = ref.get()) {
            cell->BlockCell();
            if (cell->index != _index) cell->ForgetPendingReward();
        }
}

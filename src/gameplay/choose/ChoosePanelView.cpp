#include "gameplay/choose/ChoosePanelView.h"

#include "platform/ui/RectTransform.h"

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
    CentreShownCells(numberOfActiveCells);
}

// The designer places the full row; a shorter row keeps its spacing but moves as a whole so that
// it sits in the middle of the panel instead of leaving the empty places on one side.
void ChoosePanelView::CentreShownCells(int shown) {
    if (designX_.size() != choosPanelCells.size()) {
        designX_.clear();
        for (auto& ref : choosPanelCells) {
            auto* cell = ref.get();
            designX_.push_back(cell ? engine::EnsureRectTransform(cell->gameObject()).anchoredPosition().x : 0.0f);
        }
    }
    int count = 0;
    float sum = 0;
    for (std::size_t i = 0; i < choosPanelCells.size(); ++i)
        if (auto* cell = choosPanelCells[i].get(); cell && cell->index < shown) {
            sum += designX_[i];
            ++count;
        }
    if (count == 0) return;
    const float shift = -sum / static_cast<float>(count);
    // A full row keeps the designer's places exactly, whatever their centre.
    const bool full = count == static_cast<int>(choosPanelCells.size());
    for (std::size_t i = 0; i < choosPanelCells.size(); ++i)
        if (auto* cell = choosPanelCells[i].get()) {
            auto& rect = engine::EnsureRectTransform(cell->gameObject());
            rect.SetAnchoredPosition({designX_[i] + (full ? 0.0f : shift), rect.anchoredPosition().y});
        }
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
            if (cell->index == _index) {
                // The picked option stays uncovered so that its mark shows until the panel closes.
                cell->LockAsPicked();
                continue;
            }
            cell->BlockCell();
            cell->ForgetPendingReward();
        }
}

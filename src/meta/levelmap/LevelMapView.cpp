/*
 * Switches the map's visual on and off. Only the back button raises the event; a plain Hide does
 * not.
 */
#include "meta/levelmap/LevelMapView.h"

void LevelMapView::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void LevelMapView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

void LevelMapView::BackBtnClicked() {
    // Hidden first, so the event's listeners find the map already closed.
    Hide();
    OnLevelMapBackBtnClicked.Invoke();
}

void LevelMapView::Start() {
    if (auto* b = backBtn.get()) backClicked_ = b->onClick.Subscribe([this] { BackBtnClicked(); });
}

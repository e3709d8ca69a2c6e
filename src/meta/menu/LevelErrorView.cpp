/*
 * Fills and switches the error screen, and passes its button's click on as an event. The texts are
 * set before the visual comes on.
 */
#include "meta/menu/LevelErrorView.h"

void LevelErrorView::Show(int level, const std::string& reason) {
    if (auto* t = titleText.get()) t->text = "Level " + std::to_string(level) + " cannot be played";
    if (auto* t = reasonText.get()) t->text = reason;
    if (auto* v = visual.get()) v->SetActive(true);
}

void LevelErrorView::Close() {
    if (auto* v = visual.get()) v->SetActive(false);
}

bool LevelErrorView::IsShown() const {
    auto* v = visual.get();
    // Without a visual the screen counts as not shown, even after Show.
    return v && v->activeSelf();
}

void LevelErrorView::Start() {
    if (auto* b = menuBtn.get()) menu_ = b->onClick.Subscribe([this] { MenuBtnClickedAction.Invoke(); });
}

void LevelErrorView::OnDestroy() { menu_.Reset(); }

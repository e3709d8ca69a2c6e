/*
 * Drives the lucky-find window's parts and passes its two button clicks on as the view's own
 * events, so that a listener need not know the buttons. A part the scene leaves unset is skipped.
 */
#include "meta/finds/LuckyFindView.h"

#include <utility>

void LuckyFindView::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void LuckyFindView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

// Switches the button's whole object, apart from the rest of the window, so it can appear later
// than the window does.
void LuckyFindView::SetLooseItShown(bool shown) {
    if (auto* b = looseItButton.get()) b->gameObject().SetActive(shown);
}

void LuckyFindView::ShowLooseIt() { SetLooseItShown(true); }

void LuckyFindView::HideLooseIt() { SetLooseItShown(false); }

void LuckyFindView::ShowGift(std::shared_ptr<engine::Sprite> sprite) { SetGiftIcon(std::move(sprite)); }

void LuckyFindView::SetGiftIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* i = giftIconSlot.get()) i->sprite = std::move(sprite);
}

void LuckyFindView::Start() {
    if (auto* b = getButton.get()) get_ = b->onClick.Subscribe([this] { GetBtnClickedAction.Invoke(); });
    if (auto* b = looseItButton.get()) loose_ = b->onClick.Subscribe([this] { LooseBtnClickedAction.Invoke(); });
}

void LuckyFindView::OnDestroy() {
    get_.Reset();
    loose_.Reset();
}

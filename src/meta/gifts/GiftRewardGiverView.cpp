/*
 * Shows and hides the gift window and its lose-it button, sets the prize picture, and turns button
 * clicks into the view's events. Unset parts are skipped.
 */
#include "meta/gifts/GiftRewardGiverView.h"

void GiftRewardGiverView::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void GiftRewardGiverView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

void GiftRewardGiverView::ShowLooseIt() {
    if (auto* b = looseItButton.get()) b->gameObject().SetActive(true);
}

void GiftRewardGiverView::HideLooseIt() {
    if (auto* b = looseItButton.get()) b->gameObject().SetActive(false);
}

void GiftRewardGiverView::SetGiftIcon(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* i = giftIconSlot.get()) i->sprite = sprite;
}

void GiftRewardGiverView::Start() {
    // The handlers capture this view, so the subscriptions are kept in members and released in
    // OnDestroy.
    if (auto* b = getButton.get()) get_ = b->onClick.Subscribe([this] { GetBtnClickedAction.Invoke(); });
    if (auto* b = looseItButton.get()) loose_ = b->onClick.Subscribe([this] { LooseBtnClickedAction.Invoke(); });
}

void GiftRewardGiverView::OnDestroy() {
    get_.Reset();
    loose_.Reset();
}

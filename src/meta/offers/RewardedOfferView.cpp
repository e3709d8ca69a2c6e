/*
 * Shows and hides the reward window, its picture and its lose-it button, and raises an event for a
 * click on either button. When the lose-it button appears is decided by the controller.
 */
#include "meta/offers/RewardedOfferView.h"

#include <utility>

void RewardedOfferView::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void RewardedOfferView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

void RewardedOfferView::SetLooseItShown(bool shown) {
    if (auto* b = looseItButton.get()) b->gameObject().SetActive(shown);
}

void RewardedOfferView::ShowLooseIt() { SetLooseItShown(true); }

void RewardedOfferView::HideLooseIt() { SetLooseItShown(false); }

// The sprite comes by value and is moved into the image, which then shares its ownership.
void RewardedOfferView::SetGiftIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* i = giftIconSlot.get()) i->sprite = std::move(sprite);
}

void RewardedOfferView::Start() {
    if (auto* b = getButton.get()) get_ = b->onClick.Subscribe([this] { GetBtnClickedAction.Invoke(); });
    if (auto* b = looseItButton.get()) loose_ = b->onClick.Subscribe([this] { LooseBtnClickedAction.Invoke(); });
}

void RewardedOfferView::OnDestroy() {
    get_.Reset();
    loose_.Reset();
}

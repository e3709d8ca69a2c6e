/*
 * Shows and hides the offer window, writes the coin amount into it and turns its two button clicks
 * into events for the controller.
 */
#include "meta/offers/CoinRewardOfferView.h"

#include <string>

void CoinRewardOfferView::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void CoinRewardOfferView::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

// Writes the bare number, so 200 shows as "200" with no unit or sign.
void CoinRewardOfferView::SetCoinsText(int _coins) {
    if (auto* t = coinTxt.get()) t->text = std::to_string(_coins);
}

void CoinRewardOfferView::Start() {
    if (auto* b = getButton.get()) get_ = b->onClick.Subscribe([this] { GetBtnClickedAction.Invoke(); });
    if (auto* b = closeButton.get()) close_ = b->onClick.Subscribe([this] { CloseBtnClickedAction.Invoke(); });
}

void CoinRewardOfferView::OnDestroy() {
    get_.Reset();
    close_.Reset();
}

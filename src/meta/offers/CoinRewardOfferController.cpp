/*
 * Pays coins for a watched video. A click on Get travels from the view's event to reward_, which
 * asks the ad system for the video; the finish comes back through OnRewardedVideoFinished, which
 * pays, reports and hides the window. Closing only hides it.
 */
#include "meta/offers/CoinRewardOfferController.h"

#include <optional>

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Models/CoinValueModel.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "meta/offers/CoinRewardOfferView.h"

void CoinRewardOfferController::InjectFields(di::Injector& in) {
    in(view);
    in(baseAdSystem);
    in(coinValueModel);
    in(statisticSystemController);
}

void CoinRewardOfferController::Start() {
    // Must come first: view, subscribed to below, is one of the injected fields.
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* v = view.get()) {
        get_ = v->GetBtnClickedAction.Subscribe([this] { GetBtnClickAction(); });
        close_ = v->CloseBtnClickedAction.Subscribe([this] { CloseBtnClickAction(); });
    }
}

void CoinRewardOfferController::OnDestroy() {
    get_.Reset();
    close_.Reset();
}

void CoinRewardOfferController::Send(const std::string& name) {
    if (auto* s = statisticSystemController.get()) s->SendEvent(name, std::nullopt, std::nullopt);
}

void CoinRewardOfferController::Show() {
    if (auto* v = view.get()) {
        v->Show();
        v->SetCoinsText(coinReward);
    }
}

void CoinRewardOfferController::Hide() {
    if (auto* v = view.get()) v->Hide();
}

void CoinRewardOfferController::CloseBtnClickAction() { Hide(); }

void CoinRewardOfferController::GetBtnClickAction() {
    auto* ads = baseAdSystem.get();
    // Without an ad system no video is asked for, and the window stays open.
    if (!ads) return;
    reward_.Ask(*ads, *this, kRewardedPlacement, [this] { Send("REWARD START"); });
}

// Both arguments are ignored: the pay is coinReward, 200 unless changed, whatever amount the ad
// reports.
void CoinRewardOfferController::OnRewardedVideoFinished(double, std::string) {
    // A finish that reward_ does not accept as its own neither pays nor closes the window.
    if (!reward_.TakeFinish()) return;
    GiveReward();
    Hide();
}

void CoinRewardOfferController::GiveReward() {
    if (coinValueModel) {
        coinValueModel->AddValue(coinReward);
        // Paid coins live only in memory until saved: a game that ends before the next save
        // would take back what the player watched the video for.
        coinValueModel->Save();
    }
    Send("REWARD: GET COIN FROM SHOP");
    Send("REWARD FINISH");
}

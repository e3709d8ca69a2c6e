/*
 * Runs a reward window from opening to closing for the controllers derived from it. Open shows the
 * picture and starts the timer for the lose-it button; Get asks for a video, and its finish pays
 * and reports. Both a paid finish and a refusal end in Hide.
 */
#include "meta/offers/RewardedOfferController.h"

#include <optional>
#include <utility>

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "meta/offers/RewardedOfferView.h"

void RewardedOfferController::InjectFields(di::Injector& in) {
    in(baseAdSystem);
    in(statisticSystemController);
}

void RewardedOfferController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* v = Window()) {
        get_ = v->GetBtnClickedAction.Subscribe([this] { GetBtnClickAction(); });
        loose_ = v->LooseBtnClickedAction.Subscribe([this] { LooseBtnClickAction(); });
    }
}

void RewardedOfferController::OnDestroy() {
    get_.Reset();
    loose_.Reset();
}

void RewardedOfferController::Send(const std::string& name) {
    if (auto* s = statisticSystemController.get()) s->SendEvent(name, std::nullopt, std::nullopt);
}

void RewardedOfferController::Open(std::shared_ptr<engine::Sprite> picture) {
    if (auto* v = Window()) {
        v->Show();
        // The button may still be showing from an earlier opening; it stays hidden until the timer
        // fires, 2 seconds later by default.
        v->HideLooseIt();
        v->SetGiftIcon(std::move(picture));
    }
    // A video of an earlier opening pays nothing into this one, and a window closed and opened
    // again waits its own full time before it offers to lose the reward.
    reward_.Forget();
    CancelInvoke(kShowLooseItTimer);
    Invoke(kShowLooseItTimer, showLooseItTime, [this] {
        if (auto* v = Window()) v->ShowLooseIt();
    });
}

// Drops the pending video and the timer before the window goes, so neither acts on a closed
// window. Closed runs last.
void RewardedOfferController::Hide() {
    reward_.Forget();
    CancelInvoke(kShowLooseItTimer);
    if (auto* v = Window()) v->Hide();
    Closed();
}

void RewardedOfferController::GetBtnClickAction() {
    auto* ads = baseAdSystem.get();
    if (!ads || !HasReward()) return;
    reward_.Ask(*ads, *this, terms_.placement, [this] { Send("REWARD START"); });
}

void RewardedOfferController::OnRewardedVideoFinished(double, std::string) {
    // Guards the pay: a finish that reward_ does not accept gives and reports nothing.
    if (!reward_.TakeFinish()) return;
    GiveReward();
    Send(terms_.rewardEvent);
    Send("REWARD FINISH");
    Hide();
}

// A refusal calls Declined and then, through Hide, Closed; a paid finish calls only Closed.
void RewardedOfferController::LooseBtnClickAction() {
    Declined();
    Hide();
}

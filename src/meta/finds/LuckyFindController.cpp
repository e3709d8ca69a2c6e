#include "meta/finds/LuckyFindController.h"

#include <optional>
#include <utility>

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Models/CoinValueModel.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "meta/finds/LuckyFindView.h"

void LuckyFindController::InjectFields(di::Injector& in) {
    in(giftRewardGiverView);
    in(baseAdSystem);
    in(statisticSystemController);
    in(coinValueModel);
}

void LuckyFindController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* v = giftRewardGiverView.get()) {
        get_ = v->GetBtnClickedAction.Subscribe([this] { GetBtnClickAction(); });
        loose_ = v->LooseBtnClickedAction.Subscribe([this] { LooseBtnClickAction(); });
    }
}

void LuckyFindController::OnDestroy() {
    get_.Reset();
    loose_.Reset();
}

void LuckyFindController::Send(const std::string& name) {
    if (auto* s = statisticSystemController.get()) s->SendEvent(name, std::nullopt, std::nullopt);
}

void LuckyFindController::Show(std::shared_ptr<engine::Sprite> _luckyFindImg) {
    auto* v = giftRewardGiverView.get();
    if (!v) return;
    v->Show();
    v->HideLooseIt();
    v->ShowGift(std::move(_luckyFindImg));
    // A window closed by a video and opened again by another find waits its own full time.
    CancelInvoke(kShowLooseIt);
    Invoke(kShowLooseIt, showLooseItTime, [this] {
        if (auto* view = giftRewardGiverView.get()) view->ShowLooseIt();
    });
}

void LuckyFindController::Hide() {
    if (auto* v = giftRewardGiverView.get()) v->Hide();
}

void LuckyFindController::GetBtnClickAction() {
    auto* ads = baseAdSystem.get();
    if (!ads) return;
    reward_.Ask(*ads, *this, kRewardedPlacement, [this] { Send("REWARD START"); });
}

void LuckyFindController::OnRewardedVideoFinished(double, std::string) {
    if (!reward_.TakeFinish()) return;
    GiveReward();
    Send("REWARD: LUCKY FIND");
    Send("REWARD FINISH");
    Hide();
}

void LuckyFindController::GiveReward() {
    if (!coinValueModel) return;
    coinValueModel->AddValue(coinRewardValue);
    // Paid coins live only in memory until saved: a game that ends before the next save would
    // take back what the player watched the video for.
    coinValueModel->Save();
}

void LuckyFindController::LooseBtnClickAction() {
    OnLooseBtnClicked.Invoke();
    Hide();
}

#include "meta/gifts/GiftRewardGiverController.h"

#include <algorithm>
#include <optional>

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "gameplay/flow/GameWinView.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "meta/gifts/GiftController.h"
#include "meta/gifts/GiftRewardGiverView.h"
#include "meta/shop/ShopItemFlags.h"
#include "platform/prefs/PlayerPrefs.h"

void GiftRewardGiverController::InjectFields(di::Injector& in) {
    in(giftRewardGiverView);
    in(baseAdSystem);
    in(statisticSystemController);
    in(costumizationSystemController);
    in(gameWinView);
}

void GiftRewardGiverController::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (auto* v = giftRewardGiverView.get()) {
        get_ = v->GetBtnClickedAction.Subscribe([this] { GetBtnClickAction(); });
        loose_ = v->LooseBtnClickedAction.Subscribe([this] { LooseBtnClickAction(); });
    }
}

void GiftRewardGiverController::OnDestroy() {
    get_.Reset();
    loose_.Reset();
}

void GiftRewardGiverController::Send(const std::string& name) {
    if (auto* s = statisticSystemController.get()) s->SendEvent(name, std::nullopt, std::nullopt);
}

void GiftRewardGiverController::Show(const GiftPrizeGiverFactoryData& _prizeData) {
    auto* view = giftRewardGiverView.get();
    if (view) view->Show();
    prize = _prizeData;
    reward_.Forget();
    if (auto* win = gameWinView.get()) win->Hide();
    if (view) {
        view->HideLooseIt();
        view->SetGiftIcon(prize->prize ? prize->prize->shopIcon : nullptr);
    }
    Invoke(kShowLooseItTimer, showLooseItTime, [this] {
        if (auto* v = giftRewardGiverView.get()) v->ShowLooseIt();
    });
}

void GiftRewardGiverController::Hide() {
    reward_.Forget();
    CancelInvoke(kShowLooseItTimer);
    if (auto* win = gameWinView.get()) win->Show();
    if (auto* v = giftRewardGiverView.get()) v->Hide();
    OnClosed.Invoke();
}

void GiftRewardGiverController::GetBtnClickAction() {
    auto* ads = baseAdSystem.get();
    if (!ads || !prize) return;
    reward_.Ask(*ads, *this, kRewardedPlacement, [this] { Send("REWARD START"); });
}

void GiftRewardGiverController::OnRewardedVideoFinished(double, std::string) {
    if (!reward_.TakeFinish()) return;
    GiveReward();
    Send("REWARD: GET PRIZE");
    Send("REWARD FINISH");
    Hide();
}

void GiftRewardGiverController::GiveReward() {
    if (!prize || !prize->prize) return;
    const CostumizationSpriteMeshData& element = *prize->prize;
    {
        // The unlock and the range it closes are one change: a game that died between them could
        // offer the same prize again, or keep it without the range being done.
        auto save = engine::PlayerPrefs::Group();
        engine::PlayerPrefs::SetInt(shopflags::UnlockedKey(element.elementId), 1);
        const int stored = engine::PlayerPrefs::GetInt(GiftController::kLastRangeKey, 1);
        engine::PlayerPrefs::SetInt(GiftController::kLastRangeKey, std::max(stored, prize->maxLevel));
        save.Commit();
    }
    // Wearing it writes the costume file, which is not part of the store.
    if (auto* system = costumizationSystemController.get()) system->Equip(element.slot, element.elementId);
}

void GiftRewardGiverController::LooseBtnClickAction() { Hide(); }

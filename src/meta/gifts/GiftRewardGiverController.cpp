#include "meta/gifts/GiftRewardGiverController.h"

#include <algorithm>

#include "gameplay/flow/GameWinView.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "meta/gifts/GiftController.h"
#include "meta/gifts/GiftRewardGiverView.h"
#include "meta/shop/ShopItemFlags.h"
#include "platform/prefs/PlayerPrefs.h"

void GiftRewardGiverController::InjectFields(di::Injector& in) {
    in(giftRewardGiverView);
    RewardedOfferController::InjectFields(in);
    in(costumizationSystemController);
    in(gameWinView);
}

RewardedOfferView* GiftRewardGiverController::Window() { return giftRewardGiverView.get(); }

void GiftRewardGiverController::Show(const GiftPrizeGiverFactoryData& _prizeData) {
    prize = _prizeData;
    if (auto* win = gameWinView.get()) win->Hide();
    Open(prize->prize ? prize->prize->shopIcon : nullptr);
}

void GiftRewardGiverController::Closed() {
    if (auto* win = gameWinView.get()) win->Show();
    OnClosed.Invoke();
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

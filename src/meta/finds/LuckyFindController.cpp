#include "meta/finds/LuckyFindController.h"

#include "framework/Models/CoinValueModel.h"
#include "meta/finds/LuckyFindView.h"

void LuckyFindController::InjectFields(di::Injector& in) {
    in(giftRewardGiverView);
    RewardedOfferController::InjectFields(in);
    in(coinValueModel);
}

RewardedOfferView* LuckyFindController::Window() { return giftRewardGiverView.get(); }

void LuckyFindController::GiveReward() {
    if (!coinValueModel) return;
    coinValueModel->AddValue(coinRewardValue);
    // Paid coins live only in memory until saved: a game that ends before the next save would
    // take back what the player watched the video for.
    coinValueModel->Save();
}

// Offers a gift range's prize for a rewarded video over the win screen: a finished video unlocks
// the element in the shop and dresses the hero in it; the lose-it button, shown after a pause,
// lets it go. Either way the win screen comes back.
#pragma once

#include <optional>

#include "meta/gifts/GiftPrizeGiverFactoryData.h"
#include "meta/offers/RewardedOfferController.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"

class GiftRewardGiverView;
class GameWinView;
class CostumizationSystemController;

class GiftRewardGiverController : public RewardedOfferController {
public:
    static constexpr const char* kRewardedPlacement = "get_gift";

    engine::ObjRef<GiftRewardGiverView> giftRewardGiverView;
    engine::ObjRef<CostumizationSystemController> costumizationSystemController;
    engine::ObjRef<GameWinView> gameWinView;
    // The range on offer; its prize is the element.
    std::optional<GiftPrizeGiverFactoryData> prize;
    engine::Event<> OnClosed;

    GiftRewardGiverController() : RewardedOfferController({kRewardedPlacement, "REWARD: GET PRIZE"}) {}

    void Show(const GiftPrizeGiverFactoryData& _prizeData);
    void GiveReward() override;

    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<GiftRewardGiverController>&) {}

protected:
    RewardedOfferView* Window() override;
    bool HasReward() const override { return prize.has_value(); }
    void Closed() override;
};

// Coins for a rewarded video, offered when the player taps a find hidden in a level: a finished
// video pays and closes the window, the lose-it button (shown after a moment) puts every find of
// the level back.
#pragma once

#include <memory>
#include <utility>

#include "meta/offers/RewardedOfferController.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"

class LuckyFindView;
class CoinValueModel;

class LuckyFindController : public RewardedOfferController {
public:
    static constexpr const char* kRewardedPlacement = "get_lucky_find";

    engine::ObjRef<LuckyFindView> giftRewardGiverView;
    // A shared plain instance of the scene's container, alive as long as the scene.
    CoinValueModel* coinValueModel = nullptr;

    engine::Event<> OnLooseBtnClicked;
    int coinRewardValue = 300;

    LuckyFindController() : RewardedOfferController({kRewardedPlacement, "REWARD: LUCKY FIND"}) {}

    void Show(std::shared_ptr<engine::Sprite> _luckyFindImg) { Open(std::move(_luckyFindImg)); }
    void GiveReward() override;

    void InjectFields(di::Injector& in) override;

    static void Describe(engine::Fields<LuckyFindController>&) {}

protected:
    RewardedOfferView* Window() override;
    void Declined() override { OnLooseBtnClicked.Invoke(); }
};

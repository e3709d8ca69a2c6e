// Fills the gift box at every win state with the current range's progress, and when the range's
// last level is won lights the prize and opens the gift window after the box's pause.
#pragma once

#include <optional>

#include "meta/gifts/GiftPrizeGiverFactoryData.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GiftView;
class GameLevelController;
class GameWinController;
class GiftRewardGiverController;
class GiftPrizeGiverFactory;

class GiftController : public engine::Behaviour, public di::IInjectable {
public:
    static constexpr const char* kLastRangeKey = "lastGettedMaxLevelPrize";

    engine::ObjRef<GiftView> giftBoxView;
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<GameWinController> gameWinController;
    engine::ObjRef<GiftRewardGiverController> giftRewardGiverController;
    engine::ObjRef<GiftPrizeGiverFactory> giftPrizeGiverFactory;
    std::optional<GiftPrizeGiverFactoryData> prizeData;
    int lastGettedMaxLevelPrize = 1;

    void OnGameWin();
    void GiftShowAnimEnd();
    bool IsPrizeGivedTime() const;
    void OnWinClosed();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<GiftController>&) {}

private:
    void StoreRangeDone();

    engine::Subscription winLevel_, winState_, winClosed_, showAnimEnd_, giftClosed_;
    // The level the win is for, read when the win begins: by the win state the current level has
    // moved on, and after the last level it has started over at 1.
    std::optional<int> wonLevel_;
};

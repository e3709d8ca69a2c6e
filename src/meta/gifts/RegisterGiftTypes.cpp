/*
 * Binds each gift component class to the text name by which scene files ask for it. The string is
 * what a scene must spell, so the odd "GitftViewProgressIcon" has to stay the same in both places.
 */
#include "meta/gifts/RegisterGiftTypes.h"

#include "meta/gifts/GiftController.h"
#include "meta/gifts/GiftPrizeGiverFactory.h"
#include "meta/gifts/GiftRewardGiverController.h"
#include "meta/gifts/GiftRewardGiverView.h"
#include "meta/gifts/GiftView.h"
#include "meta/gifts/GitftViewProgressIcon.h"

void RegisterGiftTypes(engine::ComponentRegistry& registry) {
    registry.Register<GiftPrizeGiverFactory>("GiftPrizeGiverFactory");
    registry.Register<GiftController>("GiftController");
    registry.Register<GiftView>("GiftView");
    registry.Register<GitftViewProgressIcon>("GitftViewProgressIcon");
    registry.Register<GiftRewardGiverController>("GiftRewardGiverController");
    registry.Register<GiftRewardGiverView>("GiftRewardGiverView");
}

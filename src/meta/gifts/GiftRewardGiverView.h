// The gift window: the prize, Get (for a rewarded video) and the lose-it button, which the
// controller shows only after a pause.
#pragma once

#include "meta/offers/RewardedOfferView.h"
#include "platform/scene/Fields.h"

class GiftRewardGiverView : public RewardedOfferView {
public:
    static void Describe(engine::Fields<GiftRewardGiverView>& f) { f.Inherit<RewardedOfferView>(); }
};

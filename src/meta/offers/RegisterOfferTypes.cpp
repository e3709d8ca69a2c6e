/*
 * Registers the coin offer's controller and view under their class names, the strings scene files
 * use.
 */
#include "meta/offers/RegisterOfferTypes.h"

#include "meta/offers/CoinRewardOfferController.h"
#include "meta/offers/CoinRewardOfferView.h"

void RegisterOfferTypes(engine::ComponentRegistry& registry) {
    registry.Register<CoinRewardOfferController>("CoinRewardOfferController");
    registry.Register<CoinRewardOfferView>("CoinRewardOfferView");
}

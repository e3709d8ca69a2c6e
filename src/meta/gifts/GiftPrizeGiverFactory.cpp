/*
 * Chooses the next gift range by list order: after 10, ends of 5, 10 and 15 give 15.
 */
#include "meta/gifts/GiftPrizeGiverFactory.h"

std::optional<GiftPrizeGiverFactoryData> GiftPrizeGiverFactory::TryGetPrize(int _lastGettedMaxLevelPrize) const {
    for (const auto& entry : prizeList)
        if (entry.maxLevel > _lastGettedMaxLevelPrize) return entry;
    return std::nullopt;
}

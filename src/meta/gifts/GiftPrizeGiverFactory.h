// The designer's list of gift ranges, in rising level order, and the choice of the next one to win.
#pragma once

#include <optional>
#include <vector>

#include "meta/gifts/GiftPrizeGiverFactoryData.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GiftPrizeGiverFactory : public engine::Behaviour {
public:
    std::vector<GiftPrizeGiverFactoryData> prizeList;

    // The first range, in list order, that ends above the last range already offered.
    std::optional<GiftPrizeGiverFactoryData> TryGetPrize(int _lastGettedMaxLevelPrize) const;

    static void Describe(engine::Fields<GiftPrizeGiverFactory>& f) {
        f("prizeList", &GiftPrizeGiverFactory::prizeList);
    }
};

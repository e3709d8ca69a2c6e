// One range of levels and the costume element promised for winning it.
#pragma once

#include "meta/costumes/CostumizationSpriteMeshData.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Records.h"

struct GiftPrizeGiverFactoryData {
    int minLevel = 0;  // first level of the range
    int maxLevel = 0;  // last level of the range; its win opens the gift window
    engine::RecordRef<CostumizationSpriteMeshData> prize;

    static void Describe(engine::Fields<GiftPrizeGiverFactoryData>& f) {
        f("minLevel", &GiftPrizeGiverFactoryData::minLevel);
        f("maxLevel", &GiftPrizeGiverFactoryData::maxLevel);
        f("prize", &GiftPrizeGiverFactoryData::prize);
    }
};

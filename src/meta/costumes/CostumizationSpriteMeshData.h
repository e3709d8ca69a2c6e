// A costume element as the designer makes it: a record file naming its id, shop facts, slot,
// the drawing parts of each node part and the elements worn together with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/costumes/CostumizationSlotTypeEnum.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Records.h"

class CostumizationSpriteMeshData : public engine::Record {
public:
    static constexpr const char* kRecordType = "CostumizationSpriteMeshData";

    std::string elementId;                    // unique in the catalogue; names the shop's flags
    std::shared_ptr<engine::Sprite> shopIcon;  // shown in the shop and in gift screens
    bool avaibleForBonus = false;              // in the shop only once a gift unlocked it
    bool avaibleForReward = false;             // obtainable for a rewarded video
    bool defaultScin = false;                  // owned from the start
    int price = 0;                             // coins
    CostumizationSlotTypeEnum slot = CostumizationSlotTypeEnum::HAIR;
    // The sprite meshes of the parts of a node, in the node's order of renderers.
    std::vector<std::shared_ptr<engine::Sprite>> sprite;
    std::vector<engine::RecordRef<CostumizationSpriteMeshData>> linkedCostumizationElements;

    const std::string& ElementId() const { return elementId; }
    CostumizationSlotTypeEnum CostumSlot() const { return slot; }
    const std::shared_ptr<engine::Sprite>& GetShopIconSprite() const { return shopIcon; }
    const std::vector<std::shared_ptr<engine::Sprite>>& GetSpriteMeshes() const { return sprite; }
    // nullptr past the end of `sprite`.
    std::shared_ptr<engine::Sprite> GetSpriteMesh(int _number) const {
        return _number >= 0 && static_cast<std::size_t>(_number) < sprite.size() ? sprite[static_cast<std::size_t>(_number)]
                                                                                  : nullptr;
    }

    static void Describe(engine::Fields<CostumizationSpriteMeshData>& f) {
        f("elementId", &CostumizationSpriteMeshData::elementId);
        f("shopIcon", &CostumizationSpriteMeshData::shopIcon);
        f("avaibleForBonus", &CostumizationSpriteMeshData::avaibleForBonus);
        f("avaibleForReward", &CostumizationSpriteMeshData::avaibleForReward);
        f("defaultScin", &CostumizationSpriteMeshData::defaultScin);
        f("price", &CostumizationSpriteMeshData::price);
        f("slot", &CostumizationSpriteMeshData::slot);
        f("sprite", &CostumizationSpriteMeshData::sprite);
        f("linkedCostumizationElements", &CostumizationSpriteMeshData::linkedCostumizationElements);
    }
};

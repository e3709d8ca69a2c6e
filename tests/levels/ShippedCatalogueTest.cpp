// What the shop, the gifts and the layered hero rely on in the shipped costume catalogue, beyond
// what the checker refuses: enough choice in every slot, free defaults, gift prizes and video
// rewards in both groups, and art that fits the layer it is drawn in.
#include <gtest/gtest.h>

#include <map>

#include "GameHost.h"
#include "gameplay/presentation/WalkLayer.h"
#include "meta/costumes/CostumizationSpriteMeshData.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"

namespace {

const std::filesystem::path kShipped = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content";
const char* const kCatalogueFolders[] = {"Costumes/Hair", "Costumes/Hat", "Costumes/Top", "Costumes/Down", "Costumes/Home"};

bool IsBodySlot(CostumizationSlotTypeEnum slot) { return slot <= CostumizationSlotTypeEnum::DOWN_CLOTHES; }

class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        crossroads::RegisterAllTypes(engine_.registry());
        for (const char* folder : kCatalogueFolders)
            for (const auto* e : engine_.resources().records().LoadAll<CostumizationSpriteMeshData>(folder)) elements_.push_back(e);
        ASSERT_FALSE(elements_.empty());
    }

    engine::Engine engine_{{kShipped}};
    std::vector<const CostumizationSpriteMeshData*> elements_;
};

// The shop offers a choice in every slot; only the default is owned from the start, and it costs
// nothing, while everything else has a price in coins.
TEST_F(ShippedCatalogue, EverySlotOffersAChoiceBesideItsFreeDefault) {
    std::map<CostumizationSlotTypeEnum, int> perSlot;
    for (const auto* e : elements_) {
        ++perSlot[e->slot];
        const bool isDefault = e->elementId == costumes::DefaultElementId(e->slot);
        EXPECT_EQ(e->defaultScin, isDefault) << e->elementId;
        if (isDefault) {
            EXPECT_EQ(e->price, 0) << e->elementId;
        } else {
            EXPECT_GT(e->price, 0) << e->elementId;
        }
    }
    for (int s = 0; s <= 9; ++s)
        EXPECT_GE(perSlot[static_cast<CostumizationSlotTypeEnum>(s)], 4) << costumes::SlotName(static_cast<CostumizationSlotTypeEnum>(s));
}

// Gifts hand out elements kept for them, and the shop gives some for a video, in the hero's
// slots and the home's alike; a default is neither.
TEST_F(ShippedCatalogue, BothGroupsHaveGiftPrizesAndVideoRewards) {
    struct Counts {
        int bonus = 0, reward = 0;
    };
    Counts body, home;
    for (const auto* e : elements_) {
        Counts& group = IsBodySlot(e->slot) ? body : home;
        group.bonus += e->avaibleForBonus;
        group.reward += e->avaibleForReward;
        if (e->defaultScin) {
            EXPECT_FALSE(e->avaibleForBonus || e->avaibleForReward) << e->elementId;
        }
    }
    EXPECT_GE(body.bonus, 2);
    EXPECT_GE(body.reward, 2);
    EXPECT_GE(home.bonus, 2);
    EXPECT_GE(home.reward, 2);
}

// The hero's layers are drawn at one transform: a body-slot sprite of any other size than the
// body's, or with another pivot or scale, would sit off the figure.
TEST_F(ShippedCatalogue, BodySlotArtOverlaysTheWholeBody) {
    auto body = engine::Sprite::Load("Sprites/Hero/body");
    ASSERT_NE(body, nullptr);
    for (const auto* e : elements_) {
        ASSERT_FALSE(e->sprite.empty()) << e->elementId;
        for (const auto& part : e->sprite) {
            ASSERT_NE(part, nullptr) << e->elementId;
            if (!IsBodySlot(e->slot)) continue;
            EXPECT_EQ(part->textureWidth(), body->textureWidth()) << e->elementId;
            EXPECT_EQ(part->textureHeight(), body->textureHeight()) << e->elementId;
            EXPECT_EQ(part->pixelsPerUnit(), body->pixelsPerUnit()) << e->elementId;
            EXPECT_EQ(part->pivot().x, body->pivot().x) << e->elementId;
            EXPECT_EQ(part->pivot().y, body->pivot().y) << e->elementId;
        }
    }
}

// The walk moves the legs and arms: the bare body and every top and bottom have each walk frame,
// drawn on the body's canvas, so every layer of any outfit shows the same frame. (Hair and hats
// do not move against the body.)
TEST_F(ShippedCatalogue, BodyTopsAndBottomsHaveEveryWalkFrameOnTheBodysCanvas) {
    auto body = engine::Sprite::Load("Sprites/Hero/body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(engine::Sprite::Load(WalkLayer::FramePath(*body, WalkLayer::kBlink)), nullptr) << "the body's blink";
    std::vector<std::shared_ptr<engine::Sprite>> walking{body};
    for (const auto* e : elements_)
        if (e->slot == CostumizationSlotTypeEnum::TOP_CLOTHES || e->slot == CostumizationSlotTypeEnum::DOWN_CLOTHES)
            walking.insert(walking.end(), e->sprite.begin(), e->sprite.end());
    ASSERT_GT(walking.size(), 1u);
    for (const auto& picture : walking) {
        ASSERT_NE(picture, nullptr);
        for (int frame = 1; frame <= WalkCycle::kWalkFrames; ++frame) {
            const std::string path = WalkLayer::FramePath(*picture, frame);
            auto drawn = engine::Sprite::Load(path);
            ASSERT_NE(drawn, nullptr) << path;
            EXPECT_EQ(drawn->textureWidth(), body->textureWidth()) << path;
            EXPECT_EQ(drawn->textureHeight(), body->textureHeight()) << path;
            EXPECT_EQ(drawn->pixelsPerUnit(), body->pixelsPerUnit()) << path;
        }
    }
}

// Shop cells frame the picture in a square.
TEST_F(ShippedCatalogue, ShopPicturesAreSquare) {
    for (const auto* e : elements_) {
        ASSERT_NE(e->shopIcon, nullptr) << e->elementId;
        EXPECT_EQ(e->shopIcon->textureWidth(), e->shopIcon->textureHeight()) << e->elementId;
    }
}

}  // namespace

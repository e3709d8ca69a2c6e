// The game scene's prize list as shipped: consecutive ranges of two to four levels (the gift box's
// row of marks) from level 1 over every level of the campaign, each prize a different bonus
// element of the catalogue with a shop icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

const std::filesystem::path kContent = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content";

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

nlohmann::json FieldsOf(const std::string& type) {
    const auto scene = ReadJson(kContent / "scenes/Game.json");
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == type) return component["fields"];
    return nullptr;
}

TEST(ShippedPrizes, CoverTheCampaignWithBonusElements) {
    const auto list = FieldsOf("GiftPrizeGiverFactory")["prizeList"];
    ASSERT_TRUE(list.is_array() && !list.empty()) << "the game scene has no prize list";
    const int lastLevel = FieldsOf("GameLevelController")["maxLevel"];
    std::set<std::string> prizes;
    int next = 1;
    for (const auto& entry : list) {
        const int minLevel = entry["minLevel"], maxLevel = entry["maxLevel"];
        SCOPED_TRACE(std::to_string(minLevel) + ".." + std::to_string(maxLevel));
        EXPECT_EQ(minLevel, next) << "ranges follow each other without gap or overlap";
        EXPECT_GE(maxLevel - minLevel + 1, 2);
        EXPECT_LE(maxLevel - minLevel + 1, 4);
        next = maxLevel + 1;
        EXPECT_TRUE(prizes.insert(entry["prize"]["asset"].get<std::string>()).second) << "a prize given twice";
        const auto element = ReadJson(kContent / (entry["prize"]["asset"].get<std::string>() + ".json"))["fields"];
        EXPECT_TRUE(element.value("avaibleForBonus", false)) << element.value("elementId", "?");
        EXPECT_TRUE(std::filesystem::exists(kContent / (element["shopIcon"].get<std::string>() + ".png")));
    }
    EXPECT_EQ(next - 1, lastLevel) << "the last range ends where the campaign does";
}

}  // namespace

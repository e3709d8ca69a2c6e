// The game scene's prize list as shipped: consecutive ranges of two or three levels from level 1
// over every built-in level, each prize a bonus element of the catalogue with a shop icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const std::filesystem::path kContent = std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content";

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

int BuiltInLevels() {
    int n = 0;
    while (std::filesystem::exists(kContent / "Levels" / ("Level" + std::to_string(n + 1) + ".json"))) ++n;
    return n;
}

nlohmann::json PrizeList() {
    const auto scene = ReadJson(kContent / "scenes/Game.json");
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "GiftPrizeGiverFactory") return component["fields"]["prizeList"];
    return nullptr;
}

TEST(ShippedPrizes, CoverTheBuiltInLevelsWithBonusElements) {
    const auto list = PrizeList();
    ASSERT_TRUE(list.is_array() && !list.empty()) << "the game scene has no prize list";
    int next = 1;
    for (const auto& entry : list) {
        const int minLevel = entry["minLevel"], maxLevel = entry["maxLevel"];
        SCOPED_TRACE(std::to_string(minLevel) + ".." + std::to_string(maxLevel));
        EXPECT_EQ(minLevel, next) << "ranges follow each other without gap or overlap";
        EXPECT_GE(maxLevel - minLevel + 1, 2);
        EXPECT_LE(maxLevel - minLevel + 1, 3);
        next = maxLevel + 1;
        const auto element = ReadJson(kContent / (entry["prize"]["asset"].get<std::string>() + ".json"))["fields"];
        EXPECT_TRUE(element.value("avaibleForBonus", false)) << element.value("elementId", "?");
        EXPECT_TRUE(std::filesystem::exists(kContent / (element["shopIcon"].get<std::string>() + ".png")));
    }
    EXPECT_GT(next, BuiltInLevels()) << "a built-in level beyond the last range";
}

}  // namespace

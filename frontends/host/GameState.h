// What a running game has reached, read the way a player would find it (the level shown, the
// coins, the worn outfit), for scenario conditions and a recording's closing checks.
#pragma once

#include <optional>
#include <string>

#include "meta/costumes/CostumizationSlotTypeEnum.h"

namespace crossroads {

class GameHost;

namespace gamestate {

// Each answer is nullopt, with the reason in `problem`, while the part of the game that holds it
// is not loaded.
std::optional<int> Level(GameHost& host, std::string& problem);
std::optional<int> ShownLevel(GameHost& host, std::string& problem);
std::optional<int> Coins(GameHost& host, std::string& problem);

struct WornElement {
    std::string id;
    bool recorded = false;  // false: no record, the slot's default
};
// Read without adding the default record that the costume system's own look-up appends.
std::optional<WornElement> Worn(GameHost& host, CostumizationSlotTypeEnum slot, std::string& problem);

}  // namespace gamestate
}  // namespace crossroads

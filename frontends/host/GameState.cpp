/*
 * Answers questions about a running game by looking up the live objects in its world at the moment
 * of each call. Nothing is kept between calls, so an answer follows the scenes as they load and
 * unload. `problem` is written only when the answer is nullopt.
 */
#include "GameState.h"

#include "GameHost.h"
#include "framework/Models/CoinValueModel.h"
#include "levels/GameLevelController.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"

namespace crossroads::gamestate {
namespace {

GameLevelController* Controller(GameHost& host, std::string& problem) {
    auto* controller = host.engine().world().FindObjectOfType<GameLevelController>(true);
    if (!controller) problem = "no live GameLevelController";
    return controller;
}

}  // namespace

std::optional<int> Level(GameHost& host, std::string& problem) {
    if (auto* c = Controller(host, problem)) return c->CurrentLevel();
    return std::nullopt;
}

std::optional<int> ShownLevel(GameHost& host, std::string& problem) {
    if (auto* c = Controller(host, problem)) return c->FakeCurrentLevel();
    return std::nullopt;
}

std::optional<int> Coins(GameHost& host, std::string& problem) {
    di::Container* container = nullptr;
    // The loop does not stop at a match: if several loaded scenes have a container with the model,
    // the last one in the list is used.
    for (auto& scene : host.engine().world().scenes())
        if (auto* c = di::Container::Of(scene.get()); c && c->Has<CoinValueModel>()) container = c;
    if (!container) {
        problem = "no coin balance in the loaded scenes";
        return std::nullopt;
    }
    return container->Resolve<CoinValueModel>().CurrentValue();
}

std::optional<WornElement> Worn(GameHost& host, CostumizationSlotTypeEnum slot, std::string& problem) {
    auto* system = host.engine().world().FindObjectOfType<CostumizationSystemController>(true);
    if (!system) {
        problem = "no live CostumizationSystemController";
        return std::nullopt;
    }
    // The first entry for the slot decides, even if a later one names the same slot.
    for (const auto& data : system->slotsEquipment)
        if (data.slotId == slot) return WornElement{data.slotItem, true};
    return WornElement{costumes::DefaultElementId(slot), false};
}

}  // namespace crossroads::gamestate

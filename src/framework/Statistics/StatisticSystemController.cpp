/*
 * Passes each call on to the registered systems in the order they were added. Only SendEvent
 * filters by category; start-up, level results, pause and focus reach every system. Each fan-out
 * walks its own copy of the list, so a system may register another during a call, and the newcomer
 * is served from the next call on.
 */
#include "framework/Statistics/StatisticSystemController.h"

#include <algorithm>

namespace Framework::Managers::Statistics {

IStatisticSystem::~IStatisticSystem() = default;

void StatisticSystemController::AddStatisticSystem(std::shared_ptr<IStatisticSystem> statisticSystem) {
    if (!statisticSystem) return;
    // Compares pointers, so two separate objects with the same category are both kept.
    if (std::find(statisticSystemList_.begin(), statisticSystemList_.end(), statisticSystem) != statisticSystemList_.end())
        return;
    statisticSystemList_.push_back(std::move(statisticSystem));
}

void StatisticSystemController::Init() {
    // A copy: a system's Init could register another one.
    auto systems = statisticSystemList_;
    for (auto& s : systems) s->Init();
}

void StatisticSystemController::SendEvent(const std::string& eventName, const std::optional<EventParams>& eventParams,
                                          const std::optional<std::string>& _category) {
    // The copied shared_ptrs also keep every system alive until the loop ends.
    auto systems = statisticSystemList_;
    for (auto& s : systems)
        if (!_category || *_category == s->GetCategory()) s->SendEvent(eventName, eventParams);
}

void StatisticSystemController::SendLevelWinEvent(int levelNumb) {
    auto systems = statisticSystemList_;
    for (auto& s : systems) s->SendLevelWinEvent(levelNumb);
}

void StatisticSystemController::SendLevelLooseEvent(int levelNumb) {
    auto systems = statisticSystemList_;
    for (auto& s : systems) s->SendLevelLooseEvent(levelNumb);
}

void StatisticSystemController::OnApplicationPause(bool paused) {
    auto systems = statisticSystemList_;
    for (auto& s : systems) s->OnAppPause(paused);
}

void StatisticSystemController::OnApplicationFocus(bool focused) {
    auto systems = statisticSystemList_;
    for (auto& s : systems) s->OnAppFocus(focused);
}

}  // namespace Framework::Managers::Statistics

// The statistic systems the game's report sender registers, for scenes that test reports without
// the level flows the sender follows.
#pragma once

#include <memory>

#include "framework/Statistics/StatisticSystemController.h"
#include "services/analytics/StatisticSystems.h"

namespace scenetest {

inline void RegisterReportSystems(Framework::Managers::Statistics::StatisticSystemController& controller) {
    controller.AddStatisticSystem(std::make_shared<SS_DummyAnalytics>());
    controller.AddStatisticSystem(std::make_shared<SS_GameAnalytics>());
    controller.AddStatisticSystem(std::make_shared<Framework::Managers::Statistics::SS_AppsFlyerAnalytics>());
    controller.Init();
}

}  // namespace scenetest

/*
 * Registers the reporting components under fixed string names, which scene files use, so a string
 * must stay even if its class is renamed.
 */
#include "gameplay/reporting/RegisterReportingTypes.h"

#include "gameplay/reporting/StatisticSender.h"
#include "gameplay/reporting/StatisticTimeTracker.h"
#include "gameplay/reporting/UserGroupSystem.h"

void RegisterReportingTypes(engine::ComponentRegistry& registry) {
    registry.Register<StatisticSender>("StatisticSender");
    registry.Register<StatisticTimeTracker>("StatisticTimeTracker");
    registry.Register<UserGroupSystem>("UserGroupSystem");
}

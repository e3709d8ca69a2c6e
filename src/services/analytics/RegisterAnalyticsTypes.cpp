/*
 * Registers the event sender and the statistics controller by bare class name, without the
 * controller's namespace.
 */
#include "services/analytics/RegisterAnalyticsTypes.h"

#include "framework/Statistics/StatisticSystemController.h"
#include "services/analytics/TessalAnalytics.h"

void RegisterAnalyticsTypes(engine::ComponentRegistry& registry) {
    registry.Register<TessalAnalytics>("TessalAnalytics");
    registry.Register<Framework::Managers::Statistics::StatisticSystemController>("StatisticSystemController");
}

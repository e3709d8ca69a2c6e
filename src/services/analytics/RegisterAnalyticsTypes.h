// Component types of the analytics services, for scene files and the scenario runner.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterAnalyticsTypes(engine::ComponentRegistry& registry);

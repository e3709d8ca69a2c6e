// Component types of the ad services, for scene files and the scenario runner.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterAdTypes(engine::ComponentRegistry& registry);

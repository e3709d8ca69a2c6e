// The star wiring's components, by the names scene files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterStarTypes(engine::ComponentRegistry& registry);

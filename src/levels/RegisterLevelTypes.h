// The level module's component types, by the names scene and level files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterLevelTypes(engine::ComponentRegistry& registry);

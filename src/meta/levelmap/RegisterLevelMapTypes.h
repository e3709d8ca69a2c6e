// The level map's component types, for scene files.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterLevelMapTypes(engine::ComponentRegistry& registry);

#pragma once

#include "platform/scene/ComponentRegistry.h"

// The game's component types, by the names scene and level files use.
void RegisterAppTypes(engine::ComponentRegistry& registry);

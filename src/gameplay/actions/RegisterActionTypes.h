// The game-driving actions, by the names level files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterActionTypes(engine::ComponentRegistry& registry);

// The value views' scene components, for the scene files.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterModelTypes(engine::ComponentRegistry& registry);

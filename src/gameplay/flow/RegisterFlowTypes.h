// The win and lose flows' components, by the names scene files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterFlowTypes(engine::ComponentRegistry& registry);

// The choice panel's components, by the names scene files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterChooseTypes(engine::ComponentRegistry& registry);

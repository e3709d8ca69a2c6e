// The push messages' components, by the names scene files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterPushTypes(engine::ComponentRegistry& registry);

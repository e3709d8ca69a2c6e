// The triggers and interactive objects, by the names level files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterTriggerTypes(engine::ComponentRegistry& registry);

// The presentation actions and the speech bubble, by the names level files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterPresentationTypes(engine::ComponentRegistry& registry);

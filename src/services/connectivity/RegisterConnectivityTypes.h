// Registers the connection watch's component types.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterConnectivityTypes(engine::ComponentRegistry& registry);

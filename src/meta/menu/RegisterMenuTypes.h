// The main menu's scene components, for the scene files.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterMenuTypes(engine::ComponentRegistry& registry);

// The settings panel's scene components, for the scene files.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterSettingsTypes(engine::ComponentRegistry& registry);

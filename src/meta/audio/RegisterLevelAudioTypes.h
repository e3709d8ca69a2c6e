// The audio reactions' components, by the names scene files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterLevelAudioTypes(engine::ComponentRegistry& registry);

// The step bar, the backups, the panel action and the choice trigger, by the names scene and
// level files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterStepTypes(engine::ComponentRegistry& registry);

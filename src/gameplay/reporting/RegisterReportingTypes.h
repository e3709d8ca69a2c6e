// The reporting components, by the names scene files use.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterReportingTypes(engine::ComponentRegistry& registry);

// The lucky-find components that scene and level files may name.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterFindTypes(engine::ComponentRegistry& registry);

// The costume components that scene files may name.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterCostumeTypes(engine::ComponentRegistry& registry);

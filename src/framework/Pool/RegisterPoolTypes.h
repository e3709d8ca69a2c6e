/*
 * Declares the call that adds the pool components to a registry.
 */
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterPoolTypes(engine::ComponentRegistry& registry);

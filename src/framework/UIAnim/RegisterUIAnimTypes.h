/*
 * Declares the single call that adds the interface animation components to a registry.
 */
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterUIAnimTypes(engine::ComponentRegistry& registry);

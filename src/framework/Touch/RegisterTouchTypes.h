/*
 * Declares the call that registers the touch and camera components.
 */
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterTouchTypes(engine::ComponentRegistry& registry);

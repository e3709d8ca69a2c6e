/*
 * Declares the one call that registers the frame's components by name.
 */
#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace Framework {

void RegisterFrameTypes(engine::ComponentRegistry& registry);

}  // namespace Framework

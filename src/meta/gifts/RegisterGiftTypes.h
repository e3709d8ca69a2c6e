// The gift components that scene files may name.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterGiftTypes(engine::ComponentRegistry& registry);

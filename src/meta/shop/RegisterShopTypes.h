// The shop components that scene files may name.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterShopTypes(engine::ComponentRegistry& registry);

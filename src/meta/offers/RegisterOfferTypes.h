// The offer components that scene files may name.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterOfferTypes(engine::ComponentRegistry& registry);

// Component types of the audio channels, for scene files and the scenario runner.
#pragma once

#include "platform/scene/ComponentRegistry.h"

void RegisterAudioChannelTypes(engine::ComponentRegistry& registry);

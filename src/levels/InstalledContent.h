// The game's name for the installed-content reader of the content package.
#pragma once

#include "platform/content/InstalledContent.h"

namespace Framework {
using InstalledContent = engine::content::InstalledContent;
}  // namespace Framework

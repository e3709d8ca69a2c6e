// Gathers the facts the renderer choice rests on, cheaply: environment variables, the device
// nodes, and one question to the X server; nothing that loads an OpenGL driver.
#pragma once

#include <string>

#include "RendererChoice.h"

struct SDL_Window;

namespace crossroads::desktop {

// `requested`: the --renderer value ("" or "auto": none). `window` must exist (its display is
// asked) but have no renderer yet.
GraphicsFacts ProbeGraphics(const std::string& requested, SDL_Window* window);

}  // namespace crossroads::desktop

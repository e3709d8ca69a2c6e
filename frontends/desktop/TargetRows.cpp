#include "TargetRows.h"

#include <string_view>

namespace crossroads::desktop {

bool TargetRows::Mirrored(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // SDL's OpenGL renderer projects y up for a target texture and down for the window; its
    // software and Direct3D renderers draw both alike.
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "opengl";
}

}  // namespace crossroads::desktop

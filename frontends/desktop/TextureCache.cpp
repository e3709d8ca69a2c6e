#include "TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

namespace crossroads::desktop {

TextureCache::~TextureCache() {
    for (auto& [file, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const std::filesystem::path& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    ++decodes_;
    SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        engine::Log::Warning("cannot load the picture " + file.string() + ": " + IMG_GetError());
    textures_.emplace(file, texture);
    return texture;
}

}  // namespace crossroads::desktop

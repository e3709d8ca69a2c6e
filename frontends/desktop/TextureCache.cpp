#include "TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

namespace crossroads::desktop {
namespace {

// Smaller than this share of the file's size is worth a smaller copy; closer to it, the file's
// own size is kept so that filtering matches the picture as drawn from the file.
constexpr double kShrinkBelow = 0.8;

// An RGBA copy of `source` at `w` × `h`, filtered; nullptr when it cannot be made.
SDL_Surface* ShrunkCopy(SDL_Surface* source, int w, int h) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (small && SDL_SoftStretchLinear(rgba, nullptr, small, nullptr) != 0) {
        SDL_FreeSurface(small);
        small = nullptr;
    }
    SDL_FreeSurface(rgba);
    return small;
}

bool EveryPixelOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask && !surface->format->palette) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(rgba);
    return opaque;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [file, entry] : textures_)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

TextureCache::Entry TextureCache::Decode(const std::filesystem::path& file, int shownWidth, int shownHeight) {
    ++decodes_;
    Entry made;
    made.lastFrame = frame_;
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        engine::Log::Warning("cannot load the picture " + file.string() + ": " + IMG_GetError());
        made.full = true;
        return made;
    }
    Picture& picture = made.picture;
    picture.width = surface->w;
    picture.height = surface->h;
    made.full = true;
    if (shownWidth > 0 && shownHeight > 0 && shownWidth < surface->w * kShrinkBelow &&
        shownHeight < surface->h * kShrinkBelow) {
        if (SDL_Surface* small = ShrunkCopy(surface, shownWidth, shownHeight)) {
            SDL_FreeSurface(surface);
            surface = small;
            picture.width = shownWidth;
            picture.height = shownHeight;
            made.full = false;
        }
    }
    picture.opaque = EveryPixelOpaque(surface);
    // The decoded pixels go as soon as the renderer holds its own copy.
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (picture.texture)
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    else
        engine::Log::Warning("cannot make a texture of " + file.string() + ": " + SDL_GetError());
    return made;
}

TextureCache::Picture TextureCache::Find(const std::filesystem::path& file, int shownWidth, int shownHeight) {
    auto it = textures_.find(file);
    if (it != textures_.end()) {
        Entry& held = it->second;
        held.lastFrame = frame_;
        const Picture& picture = held.picture;
        bool larger = shownWidth > picture.width || shownHeight > picture.height;
        if (held.full || !picture.texture || !larger) return picture;
        // Asked for more than is held (a bigger window, a zoom): made again, at the larger of both.
        Entry made = Decode(file, std::max(shownWidth, picture.width), std::max(shownHeight, picture.height));
        SDL_DestroyTexture(picture.texture);
        held = made;
        remade_.push_back(file);
        return held.picture;
    }
    return textures_.emplace(file, Decode(file, shownWidth, shownHeight)).first->second.picture;
}

void TextureCache::EndFrame(int keepFrames) {
    ++frame_;
    remade_.clear();
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A file that cannot be read stays remembered: it holds nothing and is not tried again.
        if (it->second.picture.texture && frame_ - it->second.lastFrame > keepFrames) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureCache::Opaque(const std::filesystem::path& file, int shownWidth, int shownHeight) {
    Picture picture = Find(file, shownWidth, shownHeight);
    return picture.texture && picture.opaque;
}

std::pair<int, int> TextureCache::HeldSize(const std::filesystem::path& file) const {
    auto it = textures_.find(file);
    if (it == textures_.end()) return {0, 0};
    return {it->second.picture.width, it->second.picture.height};
}

}  // namespace crossroads::desktop

/*
 * Renders strings through SDL_ttf once and hands out the same texture while it stays in use. Get
 * stamps an entry with the current frame, and EndFrame advances that frame and destroys entries
 * left unstamped too long. Callers only borrow the texture, while fonts stay open until the cache
 * goes.
 */
#include "TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace crossroads::desktop {

// The renderer and SDL_ttf must still be alive here.
TextCache::~TextCache() {
    for (auto& [key, entry] : texts_)
        if (entry.text.texture) SDL_DestroyTexture(entry.text.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(const std::filesystem::path& file, int pixelSize) {
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) engine::Log::Warning("cannot open the font " + file.string() + ": " + TTF_GetError());
    // A failed open is stored as null too, so it is logged once and not retried.
    fonts_.emplace(key, font);
    return font;
}

TextTexture TextCache::Get(const std::filesystem::path& fontFile, int pixelSize, const std::string& text,
                           int wrapWidth, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return {};
    Key key{fontFile, pixelSize, text, wrapWidth, static_cast<int>(align)};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return it->second.text;
    }
    TextTexture made;
    if (TTF_Font* font = Font(fontFile, pixelSize)) {
        // Alignment is state of the shared font, so it is set before every rendering.
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
        if (surface) {
            made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            made.width = surface->w;
            made.height = surface->h;
            SDL_FreeSurface(surface);
            if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Failures are kept as well, sparing a new attempt each frame.
    texts_.emplace(std::move(key), Entry{made, frame_});
    return made;
}

void TextCache::EndFrame(int keepFrames) {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // With 120, a text last used in frame 10 goes when `frame_` reaches 131.
        if (frame_ - it->second.lastFrame > keepFrames) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace crossroads::desktop

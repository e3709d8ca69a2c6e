// Image files as renderer textures, each decoded once and kept for the renderer's life. A file
// that cannot be read is remembered too, so a missing picture costs one log line, not one a frame.
#pragma once

#include <filesystem>
#include <map>

struct SDL_Renderer;
struct SDL_Texture;

namespace crossroads::desktop {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr when the file is not an image SDL_image can read.
    SDL_Texture* Get(const std::filesystem::path& file);
    // Files decoded so far, failures included.
    int decodes() const { return decodes_; }

private:
    SDL_Renderer* renderer_;
    std::map<std::filesystem::path, SDL_Texture*> textures_;
    int decodes_ = 0;
};

}  // namespace crossroads::desktop

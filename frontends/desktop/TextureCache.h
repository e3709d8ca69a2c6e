// Image files as renderer textures. A picture is held no larger than it was asked for (the size
// its whole image shows at in the window, so a big background drawn small costs the small size),
// and made again from the file when a larger one is asked for; a picture not drawn for a while is
// released, so the textures of a level left behind do not stay. A file that cannot be read is
// remembered too, so a missing picture costs one log line, not one a frame.
#pragma once

#include <filesystem>
#include <map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace crossroads::desktop {

class TextureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;  // nullptr when the file is not an image SDL_image can read
        int width = 0, height = 0;       // as held
        bool opaque = false;             // every pixel: drawn untinted, it needs no blending
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr when the file is not an image SDL_image can read. `shownWidth` × `shownHeight` is
    // the size in window pixels at which the whole image would show; 0 keeps the file's size.
    SDL_Texture* Get(const std::filesystem::path& file, int shownWidth = 0, int shownHeight = 0) {
        return Find(file, shownWidth, shownHeight).texture;
    }
    // The same with what drawing it needs to know of the held picture.
    Picture Find(const std::filesystem::path& file, int shownWidth = 0, int shownHeight = 0);
    // Releases what has not been drawn for `keepFrames` frames.
    void EndFrame(int keepFrames = 300);
    // Files decoded so far, failures and decodes again at a larger size included.
    int decodes() const { return decodes_; }
    std::size_t size() const { return textures_.size(); }
    // Whether every pixel of the picture is opaque: drawn untinted over the whole canvas, it hides
    // everything under it. Decodes the picture when it is not held yet.
    bool Opaque(const std::filesystem::path& file, int shownWidth = 0, int shownHeight = 0);
    // The held size of a picture, {0, 0} when it is not held.
    std::pair<int, int> HeldSize(const std::filesystem::path& file) const;
    // The files whose held picture was made again larger since the last EndFrame: whatever was
    // drawn of them before shows the smaller picture.
    const std::vector<std::filesystem::path>& remade() const { return remade_; }

private:
    struct Entry {
        Picture picture;
        bool full = false;  // held at the file's own size: nothing larger to make
        long lastFrame = 0;
    };
    Entry Decode(const std::filesystem::path& file, int shownWidth, int shownHeight);

    SDL_Renderer* renderer_;
    std::map<std::filesystem::path, Entry> textures_;
    std::vector<std::filesystem::path> remade_;
    int decodes_ = 0;
    long frame_ = 0;
};

}  // namespace crossroads::desktop

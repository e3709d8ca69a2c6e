// Texts as white textures (tinted when drawn), one per font, size, wrap width and string. A text
// not drawn for a while is dropped, so a countdown does not leave a texture behind every second.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace crossroads::desktop {

enum class TextAlign { Left, Center, Right };

struct TextTexture {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to draw
    int width = 0, height = 0;
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `wrapWidth` 0: lines break only at newlines.
    TextTexture Get(const std::filesystem::path& fontFile, int pixelSize, const std::string& text, int wrapWidth,
                    TextAlign align);
    // Drops what has not been drawn for `keepFrames` frames.
    void EndFrame(int keepFrames = 120);
    std::size_t size() const { return texts_.size(); }

private:
    TTF_Font* Font(const std::filesystem::path& file, int pixelSize);

    using Key = std::tuple<std::filesystem::path, int, std::string, int, int>;
    struct Entry {
        TextTexture text;
        long lastFrame = 0;
    };
    SDL_Renderer* renderer_;
    std::map<std::pair<std::filesystem::path, int>, TTF_Font*> fonts_;
    std::map<Key, Entry> texts_;
    long frame_ = 0;
};

}  // namespace crossroads::desktop

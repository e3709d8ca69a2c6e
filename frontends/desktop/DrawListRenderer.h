// Draws the engine's draw list with an SDL renderer: textured and flat quads through the
// letterbox, nine-sliced and radially filled images, and texts in the bundled font.
#pragma once

#include <SDL_rect.h>

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "DirtyRegion.h"
#include "Letterbox.h"
#include "TextCache.h"
#include "TargetRows.h"
#include "TextureCache.h"
#include "UprightCopy.h"
#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace crossroads::desktop {

// How quads reach the renderer: all as triangles, or those that stand upright as copies of their
// texture (SDL's software renderer blits many times faster than it fills triangles).
enum class QuadDrawing { Triangles, Copies };

class DrawListRenderer {
public:
    // `contentRoots` resolve the draw list's font resource paths; `defaultFont` serves the rest.
    // `drawing` by default: copies on a software renderer, triangles on any other. With
    // `keepPicture` the canvas is kept in a texture between frames and drawn again only where the
    // draw list changed. That is exact with triangles on SDL's software renderer; on OpenGL, which
    // draws the kept canvas upside down (see TargetRows), it has the window's edges and rounds a
    // few pixels otherwise by a level; copies, whose stretched blits sample otherwise when
    // clipped, would change the picture.
    DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path defaultFont,
                     std::vector<std::filesystem::path> contentRoots, std::optional<QuadDrawing> drawing = std::nullopt,
                     bool keepPicture = false);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Black bars, the clear colour in the canvas, then every item clipped to the canvas.
    void Draw(const engine::DrawList& list, const Letterbox& box);
    // Items on top of what is drawn already (the front end's own screens); with `within`, only
    // the part of them inside it.
    void DrawItems(const std::vector<engine::DrawItem>& items, const Letterbox& box, const SDL_Rect* within = nullptr);
    // Once per presented frame.
    void EndFrame() {
        texts_.EndFrame();
        textures_.EndFrame();
    }

    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }
    const std::filesystem::path& defaultFont() const { return defaultFont_; }

private:
    // The lines that cut an item into the cells it is drawn in (one, or nine when sliced): in the
    // quad's own 0..1 coordinates (s, t) and in the sprite rect's (u, v), both from bottom-left.
    struct Grid {
        int lines = 2;
        std::array<float, 4> s{}, t{}, u{}, v{};
    };

    void DrawItem(const engine::DrawItem& item, const Letterbox& box);
    // nullopt: nothing of the item can show.
    std::optional<Grid> GridOf(const engine::DrawItem& item, const Letterbox& box, bool textured) const;
    // Draws the item's cells as copies; false (and nothing drawn) when its quad is turned.
    bool Copy(const engine::DrawItem& item, const Letterbox& box, const TextureCache::Picture& picture, const Grid& grid);
    void Blit(SDL_Texture* texture, const UprightCopy& copy);
    // Every drawing call goes through `rows_`, so that the kept canvas gets the window's pixels.
    void FillRect(const SDL_Rect& rect);
    void SetClip(const SDL_Rect& rect);
    void Geometry(SDL_Texture* texture, std::span<SDL_Vertex> vertices, std::span<const int> indices);
    void DrawText(const engine::DrawItem& item, const Letterbox& box);
    TextTexture TextFor(const engine::DrawItem& item);
    // Keeps the item's picture or text held as if it were drawn.
    void Touch(const engine::DrawItem& item, const Letterbox& box);
    // The texture the canvas is kept in, of the renderer's size; nullptr when none is kept.
    SDL_Texture* KeptPicture();
    void DrawClear(const engine::DrawItem& item, const Letterbox& box);
    // A screen rectangle as window pixels, inside the canvas; nullopt when nothing of it is.
    std::optional<SDL_Rect> ClipInWindow(const engine::Rect& screen, const Letterbox& box) const;
    // Whether the item hides the whole canvas, so that nothing drawn before it shows.
    bool CoversCanvas(const engine::DrawItem& item, const Letterbox& box);
    // Whether nothing of the item can show inside `clip` (nullopt: nothing shows at all).
    bool OutsideClip(const engine::DrawItem& item, const Letterbox& box, const std::optional<SDL_Rect>& clip) const;
    // The window size at which the item's whole picture would show.
    std::pair<int, int> ShownSize(const engine::DrawItem& item, const Letterbox& box) const;
    std::filesystem::path FontFile(const std::string& resourcePath) const;

    SDL_Renderer* renderer_;
    QuadDrawing drawing_ = QuadDrawing::Triangles;
    std::filesystem::path defaultFont_;
    std::vector<std::filesystem::path> roots_;
    TextureCache textures_;
    TextCache texts_;
    bool keepPicture_ = false;
    SDL_Texture* kept_ = nullptr;
    int keptWidth_ = 0, keptHeight_ = 0;
    // Whether the kept canvas is drawn upside down (see TargetRows), and how while it is drawn.
    bool keptMirrored_ = false;
    TargetRows rows_;
    DirtyRegion region_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace crossroads::desktop

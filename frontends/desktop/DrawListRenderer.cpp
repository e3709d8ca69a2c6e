/*
 * Draws a frame's list of items through SDL, either whole or into a kept texture where just the
 * changed region is drawn again. Draw picks the path, and DrawItems walks the list, tracking the
 * clip and skipping what cannot show. Upright quads become plain copies when that way of drawing
 * is chosen, and other quads become triangles. Screen coordinates have y running up and Letterbox
 * turns them into window pixels; rows_ then adapts those to the current render target, which is
 * why drawing goes through FillRect, SetClip, Geometry and Blit.
 */
#include "DrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace crossroads::desktop {
namespace {

using engine::Vector2;

// Rounds to the nearest byte after clamping: 0.5 gives 128, and 1.2 gives 255 instead of wrapping
// round.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A point of the item's quad from its own 0..1 coordinates (s along the bottom edge, t up the
// left edge), so rotated and mirrored quads need no special case.
struct QuadFrame {
    Vector2 origin, across, up;
    // Corners run bottom-left, bottom-right, top-right, top-left. The third is not read: the quad
    // is taken to be a parallelogram, so it follows from the other three.
    explicit QuadFrame(const std::array<Vector2, 4>& c) : origin(c[0]), across(c[1] - c[0]), up(c[3] - c[0]) {}
    Vector2 At(float s, float t) const { return origin + across * s + up * t; }
};

// The texture coordinates of a point of the sprite's rect (0..1 from its bottom-left).
struct UvFrame {
    float x0 = 0, y0 = 0, w = 1, h = 1;  // texture-normalised, y up from the bottom
    // Flips v, because SDL counts texture rows from the top. A 64x32 sprite at the bottom-left of
    // a 128x128 texture has w 0.5 and h 0.25, so its top-right corner (1, 1) lands on (0.5, 0.75).
    SDL_FPoint At(float u, float v) const { return {x0 + u * w, 1.0f - (y0 + v * h)}; }
};

UvFrame UvOf(const engine::Sprite* sprite) {
    // Without a usable size there is nothing to normalise by, so the default frame, the whole
    // texture, stands in and no division by zero can occur.
    if (!sprite || sprite->textureWidth() <= 0 || sprite->textureHeight() <= 0) return {};
    const engine::SpriteRect& r = sprite->rect();
    float tw = static_cast<float>(sprite->textureWidth()), th = static_cast<float>(sprite->textureHeight());
    if (r.width <= 0 || r.height <= 0) return {};
    return {r.x / tw, r.y / th, r.width / tw, r.height / th};
}

// The angular range a radial fill sweeps, counter-clockwise from `start` over `sweep` degrees,
// around `centre` in the quad's 0..1 coordinates.
struct Radial {
    Vector2 centre;
    float start, sweep;
};

Radial RadialOf(engine::FillMethod method, int origin) {
    // Wraps the origin into 0..3 for negative values too, so that it can index the tables below:
    // -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case engine::FillMethod::Radial90: {
            // Each corner's start angle is chosen so that its 90 degrees stay inside the square:
            // from (1, 1) the sweep runs from 180 to 270, left round to down.
            static constexpr Radial corners[] = {{{0, 0}, 0, 90}, {{0, 1}, -90, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
            return corners[origin];
        }
        case engine::FillMethod::Radial180: {
            static constexpr Radial edges[] = {{{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
            return edges[origin];
        }
        default: {
            static constexpr float starts[] = {-90, 0, 90, 180};
            return {{0.5f, 0.5f}, starts[origin], 360};
        }
    }
}

// Where a ray from `c` at `degrees` leaves the unit square.
Vector2 ToEdge(Vector2 c, float degrees) {
    float a = degrees * std::numbers::pi_v<float> / 180.0f;
    float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    // The nearest side the ray meets gives the smallest t. The thresholds matter as well as the
    // signs: at 90 degrees from (0, 0) the cosine comes out as a tiny negative number, and -c.x /
    // dx would then give a t of zero and pull the point back onto the centre.
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path defaultFont,
                                   std::vector<std::filesystem::path> contentRoots, std::optional<QuadDrawing> drawing,
                                   bool keepPicture)
    : renderer_(renderer), defaultFont_(std::move(defaultFont)), roots_(std::move(contentRoots)),
      textures_(renderer), texts_(renderer), keepPicture_(keepPicture), keptMirrored_(TargetRows::Mirrored(renderer)) {
    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // An explicit choice wins. Otherwise the software renderer gets rectangle copies and the
    // others get triangles.
    drawing_ = drawing.value_or(software ? QuadDrawing::Copies : QuadDrawing::Triangles);
}

DrawListRenderer::~DrawListRenderer() {
    // SDL_DestroyRenderer frees a renderer's textures as well, so this object has to go before its
    // renderer does.
    if (kept_) SDL_DestroyTexture(kept_);
}

std::filesystem::path DrawListRenderer::FontFile(const std::string& resourcePath) const {
    if (resourcePath.empty()) return defaultFont_;
    // The first root holding the file wins, so the order of the roots is their priority. The
    // error_code overload makes an unreadable path count as not found instead of throwing.
    for (const auto& root : roots_) {
        std::error_code ec;
        if (auto file = root / (resourcePath + ".ttf"); std::filesystem::is_regular_file(file, ec)) return file;
    }
    return defaultFont_;
}

void DrawListRenderer::Draw(const engine::DrawList& list, const Letterbox& box) {
    const PixelRect& vp = box.viewport();
    SDL_Rect canvas{vp.x, vp.y, vp.w, vp.h};
    SDL_Color clear = ToSdl(list.clearColor);
    // Asked for before region_.Update, because making a new texture resets the region and the
    // update must then return the whole canvas.
    SDL_Texture* kept = KeptPicture();
    if (!kept) {
        // Blending is off so that the clear colour replaces the old pixels. The window is black
        // first, which leaves the bars around the canvas black.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer_, &canvas);
        DrawItems(list.items, box);
        return;
    }
    // The canvas is drawn again only where the list changed; the rest is the last frame's.
    std::optional<SDL_Rect> changed = region_.Update(list, box);
    SDL_SetRenderTarget(renderer_, kept);
    // From here until rows_ is reset, rectangles, flips and vertices are mapped to the rows of the
    // kept texture. DrawItems and its helpers rely on it being set to match the current target.
    rows_ = TargetRows(keptMirrored_, keptHeight_);
    if (changed) {
        SetClip(*changed);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        FillRect(*changed);
    }
    // An empty rectangle draws nothing and still keeps every item's picture held.
    SDL_Rect within = changed.value_or(SDL_Rect{vp.x, vp.y, 0, 0});
    DrawItems(list.items, box, &within);
    // A picture made again larger shows otherwise from now on: where it was drawn from the
    // smaller one and kept, it is drawn again next frame, as a whole redraw would.
    if (const auto& remade = textures_.remade(); !remade.empty())
        for (const engine::DrawItem& item : list.items)
            if (item.kind != engine::DrawKind::Text && item.sprite &&
                std::find(remade.begin(), remade.end(), item.sprite->file()) != remade.end())
                region_.DrawAgain(item, box);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The source rectangle and flip describe the kept texture, so they are taken before rows_ goes
    // back to its default for drawing to the window.
    SDL_Rect source = rows_.Rect(canvas);
    SDL_RendererFlip flip = rows_.Flip(SDL_FLIP_NONE);
    rows_ = TargetRows();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The kept texture covers the bars too, but just its canvas part is copied, so the bars are
    // cleared to black every frame.
    SDL_RenderClear(renderer_);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, kept, &source, &canvas);
    else
        SDL_RenderCopyEx(renderer_, kept, &source, &canvas, 0, nullptr, flip);
}

void DrawListRenderer::FillRect(const SDL_Rect& rect) {
    SDL_Rect shown = rows_.Rect(rect);
    SDL_RenderFillRect(renderer_, &shown);
}

void DrawListRenderer::SetClip(const SDL_Rect& rect) {
    SDL_Rect shown = rows_.Rect(rect);
    SDL_RenderSetClipRect(renderer_, &shown);
}

void DrawListRenderer::Geometry(SDL_Texture* texture, std::span<SDL_Vertex> vertices, std::span<const int> indices) {
    // The vertices are passed as a mutable span and may be changed in place, so callers build them
    // afresh for each call.
    rows_.Vertices(vertices);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Returns the texture holding the last picture, made again whenever the output size changes, or
// nullptr when frames are to be drawn whole. Once creation fails, keepPicture_ stays false and no
// further attempt is made.
SDL_Texture* DrawListRenderer::KeptPicture() {
    if (!keepPicture_) return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (kept_ && w == keptWidth_ && h == keptHeight_) return kept_;
    if (kept_) SDL_DestroyTexture(kept_);
    // A new texture holds no earlier picture, so a partial redraw would leave the rest of it
    // undefined.
    region_.Reset();
    SDL_RendererInfo info{};
    // The renderer's first listed format is used for the texture, with ARGB8888 when the renderer
    // reports none.
    Uint32 format = SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0 ? info.texture_formats[0]
                                                                                               : Uint32{SDL_PIXELFORMAT_ARGB8888};
    kept_ = w > 0 && h > 0 ? SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    keptWidth_ = w;
    keptHeight_ = h;
    if (!kept_) {
        // Without a texture to draw into, every frame is drawn whole, as it always could be.
        keepPicture_ = false;
        return nullptr;
    }
    // The copy to the window is one pixel to one pixel and must neither mix with what is there nor
    // be filtered.
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    return kept_;
}

void DrawListRenderer::DrawItems(const std::vector<engine::DrawItem>& items, const Letterbox& box, const SDL_Rect* within) {
    const PixelRect& vp = box.viewport();
    SDL_Rect canvas{vp.x, vp.y, vp.w, vp.h};
    // Cuts a clip down to the region being redrawn. Without a region the clip passes unchanged,
    // and an empty overlap gives nullopt, which DrawItems takes as nothing to draw.
    auto limited = [within](const std::optional<SDL_Rect>& clip) -> std::optional<SDL_Rect> {
        SDL_Rect both;
        if (!clip || !within) return clip;
        if (!SDL_IntersectRect(&*clip, within, &both)) return std::nullopt;
        return both;
    };
    // Items come in runs of one clip (a camera's sprites, a mask's children): the renderer's clip
    // changes only where the run does.
    std::optional<engine::Rect> current;
    bool nothingShows = false;
    // Two clips are tracked: shown is where the run is visible in the finished frame, drawn is the
    // part of it being redrawn now. An item outside shown is dropped, while one outside just drawn
    // still has its picture looked up.
    std::optional<SDL_Rect> shown = canvas, drawn = limited(canvas);
    if (drawn) SetClip(*drawn);
    // Flat items are drawn with the renderer's own blend mode, textured ones with the texture's.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Drawing starts at the last item that hides the whole canvas.
    std::size_t first = items.size();
    while (first > 0 && !CoversCanvas(items[first - 1], box)) --first;
    // The scan stops one past the covering item, so this steps back onto it. With ten items and a
    // cover at index 6 it ends at 7 and drawing starts at 6; with no cover it ends at 0 and the
    // whole list is walked.
    if (first > 0) --first;
    for (std::size_t i = first; i < items.size(); ++i) {
        const engine::DrawItem& item = items[i];
        std::optional<engine::Rect> wanted;
        if (item.clipped) wanted = item.clip;
        // current starts as nullopt, which matches the canvas clip set above, so a list that opens
        // with unclipped items changes nothing here.
        if (wanted != current) {
            auto clip = wanted ? ClipInWindow(*wanted, box) : std::optional<SDL_Rect>(canvas);
            // SDL takes an empty clip rectangle for no clip at all: such a run is skipped instead.
            nothingShows = !clip;
            shown = clip;
            drawn = limited(clip);
            if (drawn) SetClip(*drawn);
            current = wanted;
        }
        if (nothingShows) continue;
        if (OutsideClip(item, box, shown)) continue;
        // A clear ignores alpha, so a fully transparent clear colour must not drop it.
        if (item.kind != engine::DrawKind::Clear && item.color.a <= 0) continue;
        if (OutsideClip(item, box, drawn)) {
            // Shown but not drawn again: its picture stays held for when it is.
            Touch(item, box);
            continue;
        }
        if (item.kind == engine::DrawKind::Clear) {
            DrawClear(item, box);
            continue;
        }
        if (item.kind == engine::DrawKind::Text)
            DrawText(item, box);
        else
            DrawItem(item, box);
    }
    // Lifts the last run's clip, which would otherwise cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Makes the same cache lookups as drawing the item would, with the same size and text layout, and
// throws the results away. If the size differed from the one DrawItem asks for, the picture held
// would not be the one needed later.
void DrawListRenderer::Touch(const engine::DrawItem& item, const Letterbox& box) {
    if (item.kind == engine::DrawKind::Text) {
        TextFor(item);
    } else if (item.sprite && !item.sprite->file().empty()) {
        auto [w, h] = ShownSize(item, box);
        textures_.Find(item.sprite->file(), w, h);
    }
}

// True when the item is certain to hide everything beneath it on the canvas, so that DrawItems may
// skip all earlier items. Doubtful cases answer false, which costs some drawing but leaves the
// picture right; a wrong true would lose items.
bool DrawListRenderer::CoversCanvas(const engine::DrawItem& item, const Letterbox& box) {
    if (item.kind == engine::DrawKind::Text) return false;
    bool clear = item.kind == engine::DrawKind::Clear;
    // The alpha is tested after rounding to a byte, the value SDL is given: 0.999 becomes 255 and
    // counts as opaque. Sliced and filled images are left out, since they may leave parts of their
    // rectangle uncovered.
    if (!clear && (Byte(item.color.a) < 255 || item.imageType != engine::ImageType::Simple)) return false;
    // Only an upright rectangle can hold the canvas's corners without a doubt about its edges.
    const auto& c = item.corners;
    // The first line accepts quads at 0 or 180 degrees, the second those at 90 or 270, mirrored
    // ones included.
    bool upright = (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
                   (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
    if (!upright) return false;
    Vector2 a = box.ToWindow(c[0]), b = box.ToWindow(c[2]);
    const PixelRect& vp = box.viewport();
    // The two opposite corners may come in either order when the quad is mirrored or turned, hence
    // the min and max.
    auto holds = [](float lo, float hi, int from, int to) {
        return std::min(lo, hi) <= static_cast<float>(from) && std::max(lo, hi) >= static_cast<float>(to);
    };
    if (!holds(a.x, b.x, vp.x, vp.x + vp.w) || !holds(a.y, b.y, vp.y, vp.y + vp.h)) return false;
    // The item's own clip must hold the whole canvas as well, or parts of what is beneath would
    // still show.
    if (item.clipped) {
        auto clip = ClipInWindow(item.clip, box);
        if (!clip || clip->x > vp.x || clip->y > vp.y || clip->x + clip->w < vp.x + vp.w || clip->y + clip->h < vp.y + vp.h)
            return false;
    }
    if (clear) return true;
    const engine::Sprite* sprite = item.sprite.get();
    // Without a sprite the item is a flat rectangle, already known to be opaque from its colour.
    if (!sprite) return true;
    if (sprite->file().empty()) return false;
    auto [w, h] = ShownSize(item, box);
    return textures_.Opaque(sprite->file(), w, h);
}

bool DrawListRenderer::OutsideClip(const engine::DrawItem& item, const Letterbox& box, const std::optional<SDL_Rect>& clip) const {
    // No clip means that nothing of the run is visible, not that it is unlimited.
    if (!clip) return true;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector2& corner : item.corners) {
        Vector2 p = box.ToWindow(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Compares bounding boxes, so a rotated quad may be kept although it misses the clip. Touching
    // counts as inside: with the clip starting at 100, an item ending at 100 is kept and one
    // ending at 99.9 is dropped.
    return x1 < static_cast<float>(clip->x) || y1 < static_cast<float>(clip->y) ||
           x0 > static_cast<float>(clip->x + clip->w) || y0 > static_cast<float>(clip->y + clip->h);
}

std::optional<SDL_Rect> DrawListRenderer::ClipInWindow(const engine::Rect& screen, const Letterbox& box) const {
    // Screen y runs up, the window's down: the screen rectangle's top is the window's first row.
    Vector2 topLeft = box.ToWindow({screen.xMin(), screen.yMax()});
    Vector2 bottomRight = box.ToWindow({screen.xMax(), screen.yMin()});
    const PixelRect& vp = box.viewport();
    // Edges are rounded, not sizes, so two areas that meet at 100.4 both get the edge 100, with no
    // gap or overlap. The result is cut to the canvas, and an empty one is returned as nullopt.
    int x0 = std::max(vp.x, static_cast<int>(std::lround(topLeft.x)));
    int y0 = std::max(vp.y, static_cast<int>(std::lround(topLeft.y)));
    int x1 = std::min(vp.x + vp.w, static_cast<int>(std::lround(bottomRight.x)));
    int y1 = std::min(vp.y + vp.h, static_cast<int>(std::lround(bottomRight.y)));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void DrawListRenderer::DrawClear(const engine::DrawItem& item, const Letterbox& box) {
    // Corners 0 and 2 are taken as the bottom-left and top-right of an upright rectangle.
    engine::Rect area{item.corners[0].x, item.corners[0].y, item.corners[2].x - item.corners[0].x,
                      item.corners[2].y - item.corners[0].y};
    auto fill = ClipInWindow(area, box);
    if (!fill) return;
    // A clear replaces what is there and is opaque, whatever the colour's alpha says.
    SDL_Color color = ToSdl(item.color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    FillRect(*fill);
    // DrawItems sets blending once, before its loop, so it has to be put back here for the flat
    // items that follow.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The size in window pixels at which the whole texture would appear if scaled like this item, or
// {0, 0} to ask for the picture's own size. The item must have a sprite.
std::pair<int, int> DrawListRenderer::ShownSize(const engine::DrawItem& item, const Letterbox& box) const {
    const engine::Sprite& sprite = *item.sprite;
    // Sliced borders keep their canvas size whatever the item's: such a picture keeps its own.
    if (item.imageType == engine::ImageType::Sliced) return {0, 0};
    const engine::SpriteRect& rect = sprite.rect();
    // The texels of the sprite that the item shows. Less than one would make the scale below
    // meaningless or divide by zero.
    float partW = rect.width * std::fabs(item.uvMax.x - item.uvMin.x);
    float partH = rect.height * std::fabs(item.uvMax.y - item.uvMin.y);
    if (sprite.textureWidth() <= 0 || sprite.textureHeight() <= 0 || partW < 1 || partH < 1) return {0, 0};
    QuadFrame quad(item.corners);
    Vector2 origin = box.ToWindow(quad.At(0, 0)), across = box.ToWindow(quad.At(1, 0)) - origin,
            up = box.ToWindow(quad.At(0, 1)) - origin;
    // Window pixels per texel, measured along the quad's sides so that rotation does not matter. A
    // 128-texel part shown 64 pixels wide gives 0.5, so a texture 512 wide is asked for at 256.
    float perPixelX = std::hypot(across.x, across.y) / partW, perPixelY = std::hypot(up.x, up.y) / partH;
    return {static_cast<int>(std::ceil(static_cast<float>(sprite.textureWidth()) * perPixelX)),
            static_cast<int>(std::ceil(static_cast<float>(sprite.textureHeight()) * perPixelY))};
}

// Draws a flat or textured quad. Radial fills become a fan of triangles; the rest becomes a grid,
// drawn as copies if that is chosen and Copy accepts the quad, and as triangles otherwise.
void DrawListRenderer::DrawItem(const engine::DrawItem& item, const Letterbox& box) {
    TextureCache::Picture picture;
    const engine::Sprite* sprite = item.sprite.get();
    if (sprite && !sprite->file().empty()) {
        auto [w, h] = ShownSize(item, box);
        picture = textures_.Find(sprite->file(), w, h);
        // A sprite whose picture is missing shows as nothing rather than as a white box.
        if (!picture.texture) return;
    }
    SDL_Texture* texture = picture.texture;
    SDL_Color color = ToSdl(item.color);
    // An opaque picture drawn untinted replaces what is under it: blending it would change nothing.
    if (texture) SDL_SetTextureBlendMode(texture, picture.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

    bool radial = item.imageType == engine::ImageType::Filled && item.fillMethod != engine::FillMethod::Horizontal &&
                  item.fillMethod != engine::FillMethod::Vertical;
    std::optional<Grid> grid = radial ? std::nullopt : GridOf(item, box, texture != nullptr);
    if (!radial && !grid) return;
    // Copy returns false before drawing anything when the quad is not upright, so falling through
    // to the triangles cannot draw it twice.
    if (drawing_ == QuadDrawing::Copies && grid && Copy(item, box, picture, *grid)) return;

    QuadFrame quad(item.corners);
    UvFrame uv = UvOf(texture ? sprite : nullptr);
    // The tint goes with the vertices; a copy's colour modulation must not come on top.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    vertices_.clear();
    indices_.clear();
    auto vertex = [&](float s, float t, float u, float v) {
        Vector2 p = box.ToWindow(quad.At(s, t));
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, uv.At(u, v)});
        return static_cast<int>(vertices_.size() - 1);
    };

    if (radial) {
        // uv of the item's own 0..1 point, inside the shown part of the sprite.
        auto u = [&](float s) { return item.uvMin.x + (item.uvMax.x - item.uvMin.x) * s; };
        auto v = [&](float t) { return item.uvMin.y + (item.uvMax.y - item.uvMin.y) * t; };
        float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        Radial r = RadialOf(item.fillMethod, item.fillOrigin);
        // A clockwise fill starts at the far end of the range and runs back. For a quarter of a
        // full circle from start -90, clockwise goes from 270 to 180 and counter-clockwise from
        // -90 to 0.
        float from = item.fillClockwise ? r.start + r.sweep : r.start;
        float to = item.fillClockwise ? from - r.sweep * amount : from + r.sweep * amount;
        // Steps of at most 4 degrees, plus the exact corners of the square so its edges stay straight.
        std::vector<float> angles{from, to};
        // A 90 degree fill gives 23 steps: 22 angles between the two ends.
        int steps = static_cast<int>(std::ceil(std::fabs(to - from) / 4.0f));
        for (int i = 1; i < steps; ++i) angles.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
        float lo = std::min(from, to), hi = std::max(from, to);
        for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
            Vector2 d = corner - r.centre;
            // A corner fill has its centre on one of the corners, which then has no direction.
            if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
            float a = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
            // atan2 answers within -180..180 while the fill may run beyond that, so each corner is
            // tried at whole turns. In a fill from 180 to 270 the corner at -135 is found as 225.
            // The strict comparison leaves out corners that coincide with an end.
            for (float k = -720; k <= 720; k += 360)
                if (a + k > lo && a + k < hi) angles.push_back(a + k);
        }
        // Sorted, neighbouring angles are neighbouring points on the outline, so each pair forms
        // one triangle with the centre. Either direction of fill ends up in rising order.
        std::sort(angles.begin(), angles.end());
        int centre = vertex(r.centre.x, r.centre.y, u(r.centre.x), v(r.centre.y));
        int previous = -1;
        for (float a : angles) {
            Vector2 e = ToEdge(r.centre, a);
            int current = vertex(e.x, e.y, u(e.x), v(e.y));
            if (previous >= 0) indices_.insert(indices_.end(), {centre, previous, current});
            previous = current;
        }
    } else {
        const Grid& g = *grid;
        int corners[4][4];
        for (int j = 0; j < g.lines; ++j)
            for (int i = 0; i < g.lines; ++i) corners[j][i] = vertex(g.s[i], g.t[j], g.u[i], g.v[j]);
        // Two triangles per cell, sharing the cell's diagonal. A plain quad has 4 vertices and 6
        // indices; a sliced one has 16 vertices and 54 indices.
        for (int j = 0; j + 1 < g.lines; ++j)
            for (int i = 0; i + 1 < g.lines; ++i)
                indices_.insert(indices_.end(), {corners[j][i], corners[j][i + 1], corners[j + 1][i + 1], corners[j][i],
                                                 corners[j + 1][i + 1], corners[j + 1][i]});
    }
    if (indices_.empty()) return;
    Geometry(texture, vertices_, indices_);
}

std::optional<DrawListRenderer::Grid> DrawListRenderer::GridOf(const engine::DrawItem& item, const Letterbox& box,
                                                               bool textured) const {
    Grid grid;
    const engine::Sprite* sprite = item.sprite.get();
    const engine::SpriteBorder border = sprite ? sprite->border() : engine::SpriteBorder{};
    // The order of the tests matters: a texture exists only for an item with a sprite, so textured
    // guards the sprite pointer used after it.
    bool sliced = item.imageType == engine::ImageType::Sliced && textured && sprite->rect().width > 0 &&
                  sprite->rect().height > 0 && (border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0);
    if (!sliced) {
        grid.lines = 2;
        grid.s = {0, 1};
        grid.t = {0, 1};
        grid.u = {item.uvMin.x, item.uvMax.x};
        grid.v = {item.uvMin.y, item.uvMax.y};
        return grid;
    }
    // Borders keep their size in canvas pixels; the middle stretches.
    QuadFrame quad(item.corners);
    float scale = static_cast<float>(box.screenHeight()) / static_cast<float>(Letterbox::kCanvasHeight);
    float width = std::hypot(quad.across.x, quad.across.y), height = std::hypot(quad.up.x, quad.up.y);
    if (width <= 0 || height <= 0) return std::nullopt;
    const engine::SpriteRect& rect = sprite->rect();
    grid.lines = 4;
    // Each border is held to half the item, so the inner lines cannot cross: a 20 unit border on
    // an item 30 wide would reach 0.67 and is held to 0.5. With both sides held, the middle
    // shrinks to nothing.
    grid.s = {0, std::min(0.5f, border.left * scale / width), 1 - std::min(0.5f, border.right * scale / width), 1};
    grid.t = {0, std::min(0.5f, border.bottom * scale / height), 1 - std::min(0.5f, border.top * scale / height), 1};
    // The texture lines follow the sprite's own proportions, whatever the item's size: a border of
    // 16 in a rect 64 wide lies at 0.25.
    grid.u = {0, border.left / rect.width, 1 - border.right / rect.width, 1};
    grid.v = {0, border.bottom / rect.height, 1 - border.top / rect.height, 1};
    return grid;
}

// Draws the grid as upright rectangle copies. True means the item is dealt with, even when it is
// too small to show; false means the caller has to draw it as triangles.
bool DrawListRenderer::Copy(const engine::DrawItem& item, const Letterbox& box, const TextureCache::Picture& picture,
                            const Grid& grid) {
    QuadFrame quad(item.corners);
    auto window = [&](float s, float t) { return box.ToWindow(quad.At(s, t)); };
    // Whether the quad stands upright at all, before any of it is drawn.
    auto whole = UprightCopyOf({window(0, 0), window(1, 0), window(1, 1), window(0, 1)}, {0, 0}, {1, 1}, 1, 1);
    if (!whole) return false;
    SDL_Color color = ToSdl(item.color);
    if (!picture.texture) {
        if (whole->target.w <= 0 || whole->target.h <= 0) return true;
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        FillRect(whole->target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    UvFrame uv = UvOf(item.sprite.get());
    // A copy has no vertex colours, so the tint is set on the texture. It stays there after the
    // copy, which is why the triangle paths set it back to white.
    SDL_SetTextureColorMod(picture.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(picture.texture, color.a);
    // Triangles sample the nearest texel: a copy at another size does the same, so the picture
    // stays as the software renderer has always drawn it.
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeNearest);
    for (int j = 0; j + 1 < grid.lines; ++j)
        for (int i = 0; i + 1 < grid.lines; ++i) {
            auto cell = UprightCopyOf({window(grid.s[i], grid.t[j]), window(grid.s[i + 1], grid.t[j]),
                                       window(grid.s[i + 1], grid.t[j + 1]), window(grid.s[i], grid.t[j + 1])},
                                      uv.At(grid.u[i], grid.v[j]), uv.At(grid.u[i + 1], grid.v[j + 1]), picture.width,
                                      picture.height);
            if (cell) Blit(picture.texture, *cell);
        }
    return true;
}

void DrawListRenderer::Blit(SDL_Texture* texture, const UprightCopy& copy) {
    if (copy.target.w <= 0 || copy.target.h <= 0) return;
    SDL_Rect target = rows_.Rect(copy.target);
    // The target's flip is combined with the item's own, so a mirrored item in a mirrored target
    // may need no flip at all.
    SDL_RendererFlip flip = rows_.Flip(copy.flip);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, texture, &copy.source, &target);
    else
        SDL_RenderCopyEx(renderer_, texture, &copy.source, &target, 0, nullptr, flip);
}

// Shared by Touch and DrawText, so both ask the cache for exactly the same font, size, width and
// alignment. The width is in screen units, before the letterbox.
TextTexture DrawListRenderer::TextFor(const engine::DrawItem& item) {
    if (item.text.empty()) return {};
    QuadFrame quad(item.corners);
    float width = std::hypot(quad.across.x, quad.across.y);
    // The alignment counts in rows of three: 5 is column 2 and row 1, right-aligned at middle
    // height.
    int column = static_cast<int>(item.alignment) % 3;
    TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    int size = static_cast<int>(std::lround(item.fontSize > 0 ? item.fontSize : 14.0f));
    return texts_.Get(FontFile(item.font), size, item.text, static_cast<int>(width), align);
}

void DrawListRenderer::DrawText(const engine::DrawItem& item, const Letterbox& box) {
    TextTexture text = TextFor(item);
    QuadFrame quad(item.corners);
    float width = std::hypot(quad.across.x, quad.across.y), height = std::hypot(quad.up.x, quad.up.y);
    int column = static_cast<int>(item.alignment) % 3, row = static_cast<int>(item.alignment) / 3;
    // Checked before the sizes divide below.
    if (!text.texture || width <= 0 || height <= 0) return;
    // The text's box inside the item's rectangle, in the rectangle's 0..1 coordinates.
    float tw = static_cast<float>(text.width) / width, th = static_cast<float>(text.height) / height;
    float s0 = column == 0 ? 0 : column == 1 ? (1 - tw) / 2 : 1 - tw;
    // Row 0 is the top, and t runs up: text 40 high in a box 100 high starts at 0.6, 0.3 or 0 for
    // rows 0, 1 and 2. Text larger than its box gives a start outside 0..1 and overhangs it.
    float t0 = row == 0 ? 1 - th : row == 1 ? (1 - th) / 2 : 0;
    SDL_Color color = ToSdl(item.color);
    if (drawing_ == QuadDrawing::Copies) {
        auto window = [&](float s, float t) { return box.ToWindow(quad.At(s, t)); };
        // The first texture row is the top of the text, so the bottom-left corner takes v 1 and
        // the top-right v 0.
        auto copy = UprightCopyOf({window(s0, t0), window(s0 + tw, t0), window(s0 + tw, t0 + th), window(s0, t0 + th)},
                                  {0, 1}, {1, 0}, text.width, text.height);
        if (copy) {
            SDL_SetTextureColorMod(text.texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(text.texture, color.a);
            Blit(text.texture, *copy);
            return;
        }
    }
    // The colour goes with the vertices here, and an earlier copy of the same cached texture may
    // have left its tint on it.
    SDL_SetTextureColorMod(text.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(text.texture, 255);
    auto at = [&](float s, float t, float u, float v) {
        Vector2 p = box.ToWindow(quad.At(s, t));
        return SDL_Vertex{{p.x, p.y}, color, {u, v}};
    };
    SDL_Vertex vs[4] = {at(s0, t0, 0, 1), at(s0 + tw, t0, 1, 1), at(s0 + tw, t0 + th, 1, 0), at(s0, t0 + th, 0, 0)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(text.texture, vs, idx);
}

}  // namespace crossroads::desktop

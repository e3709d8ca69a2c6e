// On OpenGL (llvmpipe under Xvfb), a window that keeps its canvas in a texture and draws again only
// where the draw list changed shows, frame after frame, what drawing every frame whole into the
// window shows: edges on pixel centres, stretched and sliced pictures, translucent rings, texts and
// clipped runs, moving, changing, coming and going, in a window with bars above and below. A
// texture's pixels may round otherwise by a level or two (its projection's arithmetic is not the
// window's); an edge a row off, or anything else, differs by far more.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <vector>

#include "DrawListRenderer.h"
#include "platform/scene/Engine.h"
#include "../../../support/TempDir.h"

namespace {

using crossroads::desktop::DrawListRenderer;
using crossroads::desktop::Letterbox;
using engine::Color;
using engine::DrawItem;
using engine::Vector2;

// The canvas is 180 × 320 with bars of 10 rows above and below it.
constexpr int kW = 180, kH = 340;

std::filesystem::path ContentDir() { return std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content"; }

std::array<Vector2, 4> Box(float x, float y, float w, float h) {
    return {Vector2{x, y}, Vector2{x + w, y}, Vector2{x + w, y + h}, Vector2{x, y + h}};
}

// A picture of `side` pixels in four coloured quarters with a white frame, so that every row and
// column of it shows where it was sampled.
void WritePicture(const std::filesystem::path& file, int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            bool frame = x == 0 || y == 0 || x == side - 1 || y == side - 1;
            Uint8 r = frame ? 255 : static_cast<Uint8>(x * 255 / side), g = frame ? 255 : static_cast<Uint8>(y * 255 / side);
            Uint8 b = frame ? 255 : (x < side / 2) == (y < side / 2) ? 200 : 40, a = frame ? 255 : 220;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, r, g, b, a);
        }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

class KeptCanvasOnOpenGL : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        // As the game's window has it: pictures drawn at another size are filtered.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window = SDL_CreateWindow("kept canvas", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == "opengl")
                renderer = SDL_CreateRenderer(window, i, 0);
        }
        ASSERT_NE(renderer, nullptr) << "no OpenGL renderer: " << SDL_GetError();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        WritePicture(dir.path() / "pic.png", 16);
        WritePicture(dir.path() / "button.png", 48);
        std::ofstream(dir.path() / "button.sprite.json") << R"({"border": [18, 18, 18, 18]})";
        font = ContentDir() / "Fonts" / "DejaVuSans.ttf";
        kept.emplace(renderer, font, std::vector<std::filesystem::path>{ContentDir()}, std::nullopt, true);
        whole.emplace(renderer, font, std::vector<std::filesystem::path>{ContentDir()}, std::nullopt, false);
    }
    void TearDown() override {
        kept.reset();
        whole.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
    std::vector<std::uint32_t> Drawn(DrawListRenderer& drawer, const engine::DrawList& list) {
        drawer.Draw(list, Letterbox::Fit(kW, kH));
        std::vector<std::uint32_t> pixels(kW * kH);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kW * 4), 0);
        drawer.EndFrame();
        return pixels;
    }

    testsupport::TempDir dir;
    engine::Engine engine{{dir.path()}};
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path font;
    std::optional<DrawListRenderer> kept, whole;
};

TEST_F(KeptCanvasOnOpenGL, DrawnAgainWhereItChangedIsTheWholeRedraw) {
    auto picture = engine::Sprite::Load("pic");
    auto button = engine::Sprite::Load("button");
    ASSERT_TRUE(picture && button);
    ASSERT_EQ(button->border().left, 18);
    DrawItem background;
    background.kind = engine::DrawKind::Image;
    background.corners = Box(0, 0, 180, 320);
    background.color = Color{0.2f, 0.3f, 0.4f, 1};
    // Edges on pixel centres: the fill rule decides them, which way up decides which rows.
    DrawItem flat = background;
    flat.corners = Box(10.5f, 20.5f, 40, 31);
    flat.color = Color{1, 0.5f, 0, 0.6f};
    DrawItem stretched = background;
    stretched.sprite = picture;
    stretched.color = Color::White();
    stretched.corners = Box(60.5f, 30.25f, 73.5f, 90.5f);
    DrawItem sliced = stretched;
    sliced.sprite = button;
    sliced.imageType = engine::ImageType::Sliced;
    sliced.corners = Box(20.5f, 150.5f, 140, 41);
    DrawItem ring = background;
    ring.imageType = engine::ImageType::Filled;
    ring.fillMethod = engine::FillMethod::Radial360;
    ring.fillAmount = 0.7f;
    ring.color = Color{1, 1, 1, 0.45f};
    ring.corners = Box(100.5f, 220.5f, 60, 60);
    DrawItem text;
    text.kind = engine::DrawKind::Text;
    text.corners = Box(0.5f, 250.5f, 120, 40);
    text.text = "Kept";
    text.fontSize = 26;
    text.alignment = engine::TextAnchor::MiddleCenter;
    std::vector<DrawItem> items = {background, flat, stretched, sliced, ring, text};
    const std::vector<std::pair<const char*, std::function<void()>>> frames = {
        {"first", [] {}},
        {"the picture moved by half a pixel", [&] { items[2].corners = Box(61, 30.75f, 73.5f, 90.5f); }},
        {"the ring filled further", [&] { items[4].fillAmount = 0.85f; }},
        {"nothing changed", [] {}},
        {"the button moved over the picture, mirrored", [&] {
             items[3].corners = Box(30.5f, 80.5f, 120, 41);
             std::swap(items[3].corners[0], items[3].corners[1]);
             std::swap(items[3].corners[2], items[3].corners[3]);
         }},
        {"a clipped one came", [&] {
             DrawItem clipped = flat;
             clipped.color = Color{0, 1, 0.3f, 0.7f};
             clipped.corners = Box(5.5f, 100.5f, 90, 90);
             clipped.clipped = true;
             clipped.clip = engine::Rect{20.5f, 110.25f, 200, 51.5f};
             items.push_back(clipped);
         }},
        {"the text faded and changed", [&] {
             items[5].color.a = 0.5f;
             items[5].text = "Drawn";
         }},
        {"the flat one gone", [&] { items.erase(items.begin() + 1); }},
    };
    for (const auto& [name, change] : frames) {
        SCOPED_TRACE(name);
        change();
        engine::DrawList list;
        list.clearColor = Color{0, 0, 0, 1};
        list.items = items;
        std::vector<std::uint32_t> a = Drawn(*whole, list), b = Drawn(*kept, list);
        auto apart = [](std::uint32_t p, std::uint32_t q) {
            int most = 0;
            for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
            return most;
        };
        std::vector<int> rows;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (apart(a[y * kW + x], b[y * kW + x]) > 2) {
                    rows.push_back(y);
                    break;
                }
        EXPECT_EQ(rows, std::vector<int>{}) << "window rows that differ";
    }
}

}  // namespace

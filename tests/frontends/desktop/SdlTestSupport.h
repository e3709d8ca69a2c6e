// Drawing tests need a renderer but no screen: a software renderer on a memory surface, and for
// window tests SDL's dummy video driver.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace crossroads::desktop::test {

inline std::filesystem::path ContentDir() { return std::filesystem::path(CROSSROADS_SOURCE_DIR) / "content"; }

// Unit tests never open a real window: SDL's dummy video driver has the software renderer and
// none of a desktop's GL libraries (whose own allocations the leak checker would report). The
// screenshot tour covers the real X11 window.
inline void UseDummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

struct RGBA {
    int r, g, b, a;
};

inline RGBA PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    SDL_LockSurface(s);
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&value, p, sizeof value);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// A software renderer drawing into a surface of the given size.
class SurfaceRenderer {
public:
    SurfaceRenderer(int w, int h) {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SurfaceRenderer() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        IMG_Quit();
        TTF_Quit();
    }
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;
    RGBA At(int x, int y) { return PixelAt(surface, x, y); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// How many pixels of two same-sized pictures differ in colour (alpha aside).
inline int PixelsDiffering(SurfaceRenderer& a, SurfaceRenderer& b) {
    int differing = 0;
    for (int y = 0; y < a.surface->h; ++y)
        for (int x = 0; x < a.surface->w; ++x) {
            RGBA p = a.At(x, y), q = b.At(x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return differing;
}

}  // namespace crossroads::desktop::test

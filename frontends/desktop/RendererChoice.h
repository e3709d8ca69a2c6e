// Which SDL renderer draws the window. Where OpenGL could only be a software rasterizer (no
// graphics device, no direct rendering), SDL's software renderer is faster to start, draws a
// frame about as fast, and leaves the rasterizer's compiler (tens of MB) unloaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crossroads::desktop {

// What is known, before any renderer is made, about how the window could be drawn.
struct GraphicsFacts {
    // A render driver the player or maintainer asked for (`--renderer`, else SDL_RENDER_DRIVER);
    // empty when the game decides.
    std::string forced;
    // Where `forced` came from, for the log line.
    std::string forcedBy;
    // SDL's video driver: x11, wayland, offscreen, dummy, ...
    std::string videoDriver;
    // LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming a software rasterizer, as set; else empty.
    std::string softwareGlAsked;
    // A GPU render node this user may open (/dev/dri/renderD*, /dev/nvidia0).
    bool gpuNode = false;
    // The X display is reached over the network, so no direct rendering.
    bool remoteDisplay = false;
    // The X server's offer of direct rendering (DRI3, DRI2, NV-GLX); unknown off X11.
    std::optional<bool> directRendering;
};

struct RendererChoice {
    enum class Kind { Software, Accelerated, Forced };
    Kind kind = Kind::Accelerated;
    // The SDL render driver asked for by name (forced), "software", or empty: SDL's first
    // accelerated one.
    std::string driver;
    std::string reason;

    static RendererChoice For(const GraphicsFacts& facts);
};

// True when an X DISPLAY value names a host ("host:0", "localhost:10.0") rather than a local
// socket (":0", "unix:0", a path).
bool DisplayIsRemote(std::string_view display);

}  // namespace crossroads::desktop

#include "GraphicsProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace crossroads::desktop {
namespace {

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::string SoftwareGlAsked() {
    // Mesa reads LIBGL_ALWAYS_SOFTWARE as a boolean: "0" and "false" leave the hardware on.
    if (const char* v = Env("LIBGL_ALWAYS_SOFTWARE"); v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0)
        return std::string("LIBGL_ALWAYS_SOFTWARE=") + v;
    if (const char* v = Env("GALLIUM_DRIVER");
        v && (std::strcmp(v, "llvmpipe") == 0 || std::strcmp(v, "softpipe") == 0 || std::strcmp(v, "swr") == 0))
        return std::string("GALLIUM_DRIVER=") + v;
    return {};
}

bool Openable(const std::filesystem::path& node) { return ::access(node.c_str(), R_OK | W_OK) == 0; }

// A render node, not a card node: a display without a GPU (simpledrm, a virtual machine's
// adapter) has a card node too, and Mesa can only rasterize in software there.
bool GpuNode() {
    if (Openable("/dev/nvidia0")) return true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD") && Openable(entry.path())) return true;
    return false;
}

// One round trip for the list of the server's extensions; Xvfb and an X server without a GPU
// driver offer none of these.
std::optional<bool> DirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    int count = 0;
    char** names = XListExtensions(info.info.x11.display, &count);
    if (!names) return std::nullopt;
    bool direct = false;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(names[i], "DRI3") == 0 || std::strcmp(names[i], "DRI2") == 0 || std::strcmp(names[i], "NV-GLX") == 0)
            direct = true;
    XFreeExtensionList(names);
    return direct;
}

}  // namespace

GraphicsFacts ProbeGraphics(const std::string& requested, SDL_Window* window) {
    GraphicsFacts f;
    if (!requested.empty() && requested != "auto") {
        f.forced = requested;
        f.forcedBy = "--renderer " + requested;
    } else if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER); hint && *hint) {
        f.forced = hint;
        f.forcedBy = std::string("SDL_RENDER_DRIVER=") + hint;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver()) f.videoDriver = driver;
    f.softwareGlAsked = SoftwareGlAsked();
    f.gpuNode = GpuNode();
    if (f.videoDriver == "x11") {
        if (const char* display = Env("DISPLAY")) f.remoteDisplay = DisplayIsRemote(display);
        f.directRendering = DirectRendering(window);
    }
    return f;
}

}  // namespace crossroads::desktop

/*
 * Decides from facts gathered beforehand which renderer to ask for, and words the reason; it
 * probes nothing itself. The checks run in order and the first match wins, so a forced driver
 * overrides even the dummy video driver.
 */
#include "RendererChoice.h"

namespace crossroads::desktop {

RendererChoice RendererChoice::For(const GraphicsFacts& f) {
    if (!f.forced.empty()) return {Kind::Forced, f.forced, f.forcedBy + " asks for it"};
    if (f.videoDriver == "dummy") return {Kind::Software, "software", "the dummy video driver has no OpenGL"};
    if (!f.softwareGlAsked.empty())
        return {Kind::Software, "software", f.softwareGlAsked + ": OpenGL would be a software rasterizer"};
    if (!f.gpuNode)
        return {Kind::Software, "software",
                "no GPU render node this user may open (/dev/dri/renderD*, /dev/nvidia0): OpenGL would be a software rasterizer"};
    if (f.videoDriver == "x11" && f.remoteDisplay)
        return {Kind::Software, "software", "the X display is on another machine: OpenGL would not render directly"};
    // Only a definite "no" counts: an unknown value does not equal false and falls through to
    // acceleration.
    if (f.videoDriver == "x11" && f.directRendering == false)
        return {Kind::Software, "software",
                "the X server offers no direct rendering (DRI3, DRI2, NV-GLX): OpenGL would be a software rasterizer"};
    return {Kind::Accelerated, "", "a graphics device that OpenGL can use"};
}

bool DisplayIsRemote(std::string_view display) {
    // The last colon ends the host: "localhost:10.0" gives "localhost", while ":0" gives an empty,
    // local one.
    auto colon = display.rfind(':');
    if (colon == std::string_view::npos) return false;
    std::string_view host = display.substr(0, colon);
    return !host.empty() && host != "unix" && host.front() != '/';
}

}  // namespace crossroads::desktop

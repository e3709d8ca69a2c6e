// The renderer choice from what is known before a renderer exists: a forced driver always wins,
// the software renderer wherever OpenGL could only be a software rasterizer, OpenGL otherwise.
#include <gtest/gtest.h>

#include "RendererChoice.h"

namespace {

using crossroads::desktop::DisplayIsRemote;
using crossroads::desktop::GraphicsFacts;
using crossroads::desktop::RendererChoice;
using Kind = RendererChoice::Kind;

// A desktop with a GPU its user may open, on a local X server offering DRI3.
GraphicsFacts GpuDesktop() {
    // The baseline for the table below: each row changes only the facts it is about, and fields
    // not set here keep their defaults.
    GraphicsFacts f;
    f.videoDriver = "x11";
    f.gpuNode = true;
    f.directRendering = true;
    return f;
}

// A set of facts and the choice they must lead to. The driver is empty for an accelerated choice,
// and names the renderer for a software or forced one.
struct RendererCase {
    const char* name;
    GraphicsFacts facts;
    Kind kind;
    const char* driver;
    // A word the log line's reason must hold, so that the line names the fact that decided.
    const char* because;
};

// Takes the facts by value, so a row edits its own copy. The lambdas capture nothing, which lets
// them pass as plain function pointers.
GraphicsFacts Changed(GraphicsFacts f, void (*change)(GraphicsFacts&)) {
    change(f);
    return f;
}

// Direct rendering has three states: true, false and unknown, which is what reset() leaves. Only a
// definite false turns a machine with a GPU to software; unknown falls back on the device node.
// Remote X goes to software although the baseline reports direct rendering. The forced rows
// contradict the other facts on purpose: OpenGL is kept with no device node, and software is kept
// on a GPU.
const RendererCase kRendererCases[] = {
    {"GpuOnLocalX", GpuDesktop(), Kind::Accelerated, "", "graphics device"},
    {"GpuOnWayland", Changed(GpuDesktop(), [](GraphicsFacts& f) { f.videoDriver = "wayland"; f.directRendering.reset(); }),
     Kind::Accelerated, "", "graphics device"},
    {"NoDeviceNode", Changed(GpuDesktop(), [](GraphicsFacts& f) { f.gpuNode = false; }), Kind::Software, "software", "/dev/dri"},
    {"NoDeviceNodeOnWayland",
     Changed(GpuDesktop(), [](GraphicsFacts& f) { f.videoDriver = "wayland"; f.gpuNode = false; f.directRendering.reset(); }),
     Kind::Software, "software", "/dev/dri"},
    {"XvfbOnAGpuMachine", Changed(GpuDesktop(), [](GraphicsFacts& f) { f.directRendering = false; }), Kind::Software, "software",
     "direct rendering"},
    {"UnknownDirectRenderingTrustsTheDevice", Changed(GpuDesktop(), [](GraphicsFacts& f) { f.directRendering.reset(); }),
     Kind::Accelerated, "", "graphics device"},
    {"RemoteX", Changed(GpuDesktop(), [](GraphicsFacts& f) { f.remoteDisplay = true; }), Kind::Software, "software",
     "another machine"},
    {"SoftwareGlAsked", Changed(GpuDesktop(), [](GraphicsFacts& f) { f.softwareGlAsked = "LIBGL_ALWAYS_SOFTWARE=1"; }),
     Kind::Software, "software", "LIBGL_ALWAYS_SOFTWARE=1"},
    {"DummyVideo", Changed(GpuDesktop(), [](GraphicsFacts& f) { f.videoDriver = "dummy"; }), Kind::Software, "software", "dummy"},
    {"ForcedOpenGlWithoutDevice",
     Changed(GpuDesktop(), [](GraphicsFacts& f) { f.gpuNode = false; f.directRendering = false; f.forced = "opengl"; f.forcedBy = "SDL_RENDER_DRIVER=opengl"; }),
     Kind::Forced, "opengl", "SDL_RENDER_DRIVER=opengl"},
    {"ForcedSoftwareOnGpu", Changed(GpuDesktop(), [](GraphicsFacts& f) { f.forced = "software"; f.forcedBy = "--renderer software"; }),
     Kind::Forced, "software", "--renderer software"},
};

class RendererChoiceTest : public testing::TestWithParam<RendererCase> {};

TEST_P(RendererChoiceTest, PicksFromTheFacts) {
    const RendererCase& c = GetParam();
    RendererChoice choice = RendererChoice::For(c.facts);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.driver, c.driver);
    // Looks for the word anywhere in the reason, so the sentence can be reworded as long as it
    // still names the deciding fact. On failure the whole reason is printed.
    EXPECT_NE(choice.reason.find(c.because), std::string::npos) << choice.reason;
}

INSTANTIATE_TEST_SUITE_P(Facts, RendererChoiceTest, testing::ValuesIn(kRendererCases),
                         [](const testing::TestParamInfo<RendererCase>& info) { return info.param.name; });

// A host name before the display number makes a display remote, and "localhost:10.0" counts too,
// the form SSH forwarding gives. Nothing before the colon, "unix" or a socket path means local,
// and so does an empty string. "::1:0" starts with a colon like ":0" but is an IPv6 host with
// display 0, so checking the first character alone is not enough.
TEST(DisplayIsRemote, TellsAHostFromALocalSocket) {
    const std::pair<const char*, bool> cases[] = {
        {":0", false},          {":99.0", false},      {"unix:0", false}, {"/tmp/launch-x/org.xquartz:0", false},
        {"localhost:10.0", true}, {"build-box:0", true}, {"::1:0", true},  {"", false},
    };
    for (auto [display, remote] : cases) EXPECT_EQ(DisplayIsRemote(display), remote) << display;
}

}  // namespace

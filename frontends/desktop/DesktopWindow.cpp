#include "DesktopWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "GameHost.h"
#include "GraphicsProbe.h"
#include "MixerAudioBackend.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/input/BackButton.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"

namespace crossroads::desktop {
namespace {

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Picks the video driver SDL would find anyway, without its detours: with no Wayland session it
// would try Wayland first and complain about XDG_RUNTIME_DIR; with no session at all it would
// fall to a console driver. False when there is no display to open.
bool ChooseVideoDriver(std::string& error) {
    if (Set("SDL_VIDEODRIVER") || Set("WAYLAND_DISPLAY")) return true;
    if (Set("DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return true;
    }
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set; SDL_VIDEODRIVER=offscreen draws without one)";
    return false;
}

int RenderDriverIndex(const std::string& name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

// The choice's driver, else SDL's own first pick, else the software renderer.
SDL_Renderer* CreateRenderer(SDL_Window* window, const RendererChoice& choice, bool vsync, std::string& note) {
    Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!choice.driver.empty()) {
        int index = RenderDriverIndex(choice.driver);
        if (index < 0) note = "; SDL has no renderer named " + choice.driver;
        else if (SDL_Renderer* r = SDL_CreateRenderer(window, index, sync)) return r;
        else note = "; " + choice.driver + " failed: " + SDL_GetError();
    }
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync)) return r;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(WindowOptions options, std::string& error) {
    if (!ChooseVideoDriver(error)) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The software renderer's picture goes to the window as it is. Otherwise SDL shows it through
    // an OpenGL texture, which on a machine without a graphics card loads a whole software GL
    // (tens of MB) and copies every frame once more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A phone game has no use for mouse events made up from touches: fingers come on their own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->sdlStarted_ = true;
    w->options_ = std::move(options);
    w->window_ = SDL_CreateWindow(w->options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  w->options_.width, w->options_.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    RendererChoice choice = RendererChoice::For(ProbeGraphics(w->options_.renderer, w->window_));
    std::string note;
    w->renderer_ = CreateRenderer(w->window_, choice, w->options_.vsync, note);
    if (!w->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        // SDL's software renderer claims vsync whatever it was asked and presents at once: the
        // game loop paces itself there.
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string_view(info.name) != "software";
        w->rendererName_ = info.name;
        std::string line = std::string("window: ") + SDL_GetCurrentVideoDriver() + " video, " + info.name + " renderer" +
                           (w->vsync_ ? " with vsync" : "") + " (" + choice.reason + note + ")";
        engine::Log::Debug(line);
        // Which renderer drew a reported frame matters for every report about the window.
        if (!engine::Log::ConsoleDebug()) std::cout << "crossroads: " << line << std::endl;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::filesystem::path> roots{w->options_.contentDir};
    // The software renderer blits upright quads, which a kept canvas would not draw alike.
    bool keep = !w->options_.wholeFrames && w->rendererName_ == "opengl";
    w->drawer_ = std::make_unique<DrawListRenderer>(w->renderer_, w->options_.contentDir / "Fonts" / "DejaVuSans.ttf",
                                                    std::move(roots), std::nullopt, keep);
    w->UpdateLetterbox();
    return w;
}

DesktopWindow::~DesktopWindow() {
    Detach();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void DesktopWindow::Attach(GameHost& host) {
    host_ = &host;
    UpdateLetterbox();
    host.sdk().review().SetFrontEndDraws(options_.drawReviewPrompt);
    screens_.Attach(&host.sdk().ads(), &host.sdk().review());
    // Loaded while the host's engine, with its content folders, is the current one.
    screens_.SetAdPicture(engine::Sprite::Load("Sprites/Ads/fizzberry"));
    const auto* debug = host.settings().Find("debugOverlay");
    screens_.SetDebugText(debug && host.settings().GetString("debugOverlay") == "on");
    // Opening the sound device takes longer than drawing the first frame (PulseAudio, then every
    // ALSA card where there is none): it waits for the first frame shown, before the game scene
    // that has the first sounds is loaded.
    audioPending_ = options_.sound;
    heldInGame_ = false;
    fingers_.clear();
}

void DesktopWindow::Detach() {
    audioPending_ = false;
    if (!host_) return;
    screens_.Attach(nullptr, nullptr);
    host_ = nullptr;
}

void DesktopWindow::UpdateLetterbox() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    pixelScale_ = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    letterbox_ = Letterbox::Fit(ow, oh);
    // The game lays out for the canvas's real pixels, so texts are drawn sharp at any size.
    engine::Screen::SetSize(letterbox_.screenWidth(), letterbox_.screenHeight());
}

bool DesktopWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !closing();
}

void DesktopWindow::Back() {
    if (!options_.playerInput) {
        closing_ = true;
        return;
    }
    if (screens_.Back()) return;
    if (host_ && engine::BackButton::Press()) return;
    screens_.AskToQuit();
}

void DesktopWindow::PointerDown(float x, float y) {
    engine::Vector2 p = letterbox_.ToScreen(x, y);
    if (screens_.Press(p)) return;
    if (!host_ || !letterbox_.Contains(x, y)) return;
    host_->input().state().Press(p);
    heldInGame_ = true;
}

void DesktopWindow::PointerMove(float x, float y) {
    if (!host_ || screens_.Blocking()) return;
    if (heldInGame_ || letterbox_.Contains(x, y)) host_->input().state().Move(letterbox_.ToScreen(x, y));
}

void DesktopWindow::PointerUp(float x, float y) {
    engine::Vector2 p = letterbox_.ToScreen(x, y);
    if (heldInGame_) {
        // A press the game saw ends in the game, even when a screen came up meanwhile.
        heldInGame_ = false;
        if (host_) host_->input().state().Release(p);
        return;
    }
    screens_.Release(p);
}

void DesktopWindow::SendTouches() {
    if (!host_) return;
    std::vector<engine::TouchPoint> touches;
    for (auto& [id, at] : fingers_)
        touches.push_back({static_cast<int>(id & 0x7fffffff), letterbox_.ToScreen(at.x, at.y)});
    host_->input().state().SetTouches(std::move(touches));
}

void DesktopWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: closing_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateLetterbox(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (host_) host_->engine().SendFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (host_) host_->engine().SendFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    if (host_ && !paused_) host_->engine().SendPause(true);
                    paused_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    if (host_ && paused_) host_->engine().SendPause(false);
                    paused_ = false;
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.key.repeat == 0) Back();
            break;
        default: break;
    }
    if (!options_.playerInput) return;
    const float s = pixelScale_;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                PointerDown(static_cast<float>(e.button.x) * s, static_cast<float>(e.button.y) * s);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove(static_cast<float>(e.motion.x) * s, static_cast<float>(e.motion.y) * s);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                PointerUp(static_cast<float>(e.button.x) * s, static_cast<float>(e.button.y) * s);
            break;
        case SDL_MOUSEWHEEL:
            // A "natural scrolling" desktop reports the wheel flipped; the game wants it as turned.
            if (host_ && !screens_.Blocking())
                host_->input().state().Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(renderer_, &ow, &oh);
            engine::Vector2 at{e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh)};
            bool first = fingers_.empty() || fingers_.begin()->first == e.tfinger.fingerId;
            // The platform's screens answer the first finger like a mouse button.
            if (screens_.Blocking() && first && e.type != SDL_FINGERMOTION) {
                engine::Vector2 p = letterbox_.ToScreen(at.x, at.y);
                if (e.type == SDL_FINGERDOWN)
                    screens_.Press(p);
                else
                    screens_.Release(p);
            }
            if (e.type == SDL_FINGERUP)
                fingers_.erase(e.tfinger.fingerId);
            else
                fingers_[e.tfinger.fingerId] = at;
            if (!screens_.Blocking() || fingers_.empty()) SendTouches();
            break;
        }
        default: break;
    }
}

void DesktopWindow::Draw() {
    static const engine::DrawList empty;
    drawer_->Draw(host_ ? host_->render().drawList() : empty, letterbox_);
    drawer_->DrawItems(screens_.Build(letterbox_.screenWidth(), letterbox_.screenHeight()), letterbox_);
}

bool DesktopWindow::shown() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

bool DesktopWindow::HasPicture() const {
    if (screens_.Top() != PlatformScreen::None) return true;
    return host_ && !host_->render().drawList().items.empty();
}

void DesktopWindow::Present() {
    // The window opens with the first frame that draws something: until then (the host starting,
    // the preloader not yet loaded) it could only show black. A game that never draws anything
    // still gets its window after a while.
    if (!shown_ && (HasPicture() || ++blankPresents_ > kMaxHiddenPresents)) {
        SDL_ShowWindow(window_);
        shown_ = true;
    }
    Draw();
    SDL_RenderPresent(renderer_);
    presentedAt_ = std::chrono::system_clock::now();
    drawer_->EndFrame();
    if (audioPending_ && shown_) OpenAudio();
}

void DesktopWindow::OpenAudio() {
    audioPending_ = false;
    // The audio service belongs to the host's engine, which is the current one while it lives. A
    // voice started before this would be stopped by the change of back end; the preloader has none.
    if (auto mixer = MixerAudioBackend::Open()) engine::AudioService::Init(std::move(mixer));
}

std::optional<std::string> DesktopWindow::Screenshot(const std::filesystem::path& file) {
    Draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::string("no memory for the screenshot: ") + SDL_GetError();
    std::optional<std::string> problem;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        problem = std::string("cannot read the window: ") + SDL_GetError();
    } else {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (IMG_SavePNG(surface, file.c_str()) != 0) problem = "cannot write " + file.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return problem;
}

}  // namespace crossroads::desktop

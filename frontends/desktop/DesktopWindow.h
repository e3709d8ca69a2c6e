// The game's window: a resizable portrait window with the canvas letterboxed, the SDL renderer
// (see RendererChoice), the player's mouse and fingers as the game's pointer, focus
// and pause notifications, the platform's own screens on top, and screenshots.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "DrawListRenderer.h"
#include "Letterbox.h"
#include "PlatformScreens.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace crossroads {
class GameHost;
}

namespace crossroads::desktop {

struct WindowOptions {
    int width = 540, height = 960;  // window points
    std::string title = "Crossroads";
    std::filesystem::path contentDir;
    bool vsync = true;
    // Scripted runs show the game but keep the player's hands off it.
    bool playerInput = true;
    // Plays the game's sounds through the mixer (else the engine's silent recording back end).
    bool sound = true;
    // The store-review prompt waits for the player; scripted runs let it answer by itself.
    bool drawReviewPrompt = true;
    // An SDL render driver to use ("software", "opengl", ...); empty or "auto": the game picks.
    std::string renderer;
    // Every frame drawn whole. Otherwise, on OpenGL, the canvas is kept between frames and only
    // where the game's picture changed drawn again (the window's picture but for a level of
    // rounding in a few pixels, at a fraction of the fill).
    bool wholeFrames = false;
};

class DesktopWindow {
public:
    // nullptr, with the reason in `error`, when no display can be opened.
    static std::unique_ptr<DesktopWindow> Open(WindowOptions options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The game shown from now on: its screen size, sound and platform screens.
    void Attach(GameHost& host);
    // Before the game closes.
    void Detach();

    // Handles the waiting events. False once the window should close (closed, or quitting
    // confirmed).
    bool PumpEvents();
    void HandleEvent(const SDL_Event& event);
    // Draws the game's last draw list and the platform screens, and shows them. The window itself
    // stays hidden until a frame has something to show.
    void Present();
    bool shown() const;
    // When the last Present handed its frame to the display (the work after it not counted).
    std::chrono::system_clock::time_point presentedAt() const { return presentedAt_; }
    // Saves what Present shows as a PNG; the reason when it could not.
    std::optional<std::string> Screenshot(const std::filesystem::path& file);

    bool closing() const { return closing_ || screens_.quitConfirmed(); }
    bool vsync() const { return vsync_; }
    bool minimised() const { return minimised_; }
    const Letterbox& letterbox() const { return letterbox_; }
    PlatformScreens& screens() { return screens_; }
    DrawListRenderer& renderer() { return *drawer_; }
    SDL_Renderer* sdlRenderer() { return renderer_; }
    // The SDL renderer drawing the window ("software", "opengl", ...).
    const std::string& rendererName() const { return rendererName_; }
    // Real pixels per window point (2 on a typical high-density display).
    float pixelScale() const { return pixelScale_; }

private:
    DesktopWindow() = default;
    void UpdateLetterbox();
    void Draw();
    bool HasPicture() const;
    void Back();
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    void SendTouches();
    void OpenAudio();

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    Letterbox letterbox_;
    PlatformScreens screens_;
    GameHost* host_ = nullptr;
    bool vsync_ = false;
    bool closing_ = false;
    bool minimised_ = false;
    bool paused_ = false;
    bool heldInGame_ = false;
    float pixelScale_ = 1;
    std::string rendererName_;
    // Fingers on the screen, in window pixels, by the system's finger id.
    std::map<long long, engine::Vector2> fingers_;
    bool sdlStarted_ = false;
    static constexpr int kMaxHiddenPresents = 120;
    bool shown_ = false;
    int blankPresents_ = 0;
    bool audioPending_ = false;
    std::chrono::system_clock::time_point presentedAt_{};
};

}  // namespace crossroads::desktop

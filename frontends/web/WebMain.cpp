// The game in the browser: the page's canvas, pointer and touch input, Web Audio, the platform
// screens (ad card, review prompt) drawn over the game, and the player's data in IndexedDB.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "CrashCapture.h"
#include "GameHost.h"
#include "Letterbox.h"
#include "PlatformScreens.h"
#include "SessionRecorder.h"
#include "StoredFiles.h"
#include "WebProbe.h"
#include "WebAudioBackend.h"
#include "WebCanvas.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/input/BackButton.h"
#include "platform/render/Screen.h"

// clang-format off
EM_JS(void, cr_page_mount_storage, (const char* folder), {
    FS.mount(IDBFS, {}, UTF8ToString(folder));
    CrossroadsPage.storage = (read, done) => FS.syncfs(read, done);
    CrossroadsPage.readStorage();
});
EM_JS(void, cr_page_store, (), { CrossroadsPage.store(); });
EM_JS(void, cr_page_started, (), { CrossroadsPage.started(); });
EM_JS(void, cr_page_failed, (const char* message), { CrossroadsPage.failed(UTF8ToString(message)); });
EM_JS(double, cr_page_now, (), { return performance.now(); });
// clang-format on

namespace {

using crossroads::desktop::Letterbox;

constexpr const char* kDataDir = "/data";
constexpr const char* kContentDir = "/content";
// A longer frame (a tab in the background, a stall) is played as this much.
constexpr float kMaxFrameSeconds = 0.1f;

struct WebGame {
    std::unique_ptr<crossroads::GameHost> host;
    crossroads::desktop::PlatformScreens screens;
    crossroads::web::WebCanvas canvas;
    crossroads::web::StoredFiles stored{kDataDir};
    Letterbox box = Letterbox::Fit(1, 1);
    bool heldInGame = false;
    double last = 0;
    // The session as a scenario, kept from the start (bounded) for a crash capture; with the
    // page's `?record` the game steps at the fixed 1/60 s a replay plays at.
    bool fixedStep = false;
    std::unique_ptr<crossroads::SessionRecorder> recorder;
    std::unique_ptr<crossroads::CrashCapture> capture;
};

WebGame* game = nullptr;

void Fit() {
    int w = 0, h = 0;
    crossroads::web::WebCanvas::CanvasSize(w, h);
    game->box = Letterbox::Fit(std::max(w, 1), std::max(h, 1));
    engine::Screen::SetSize(game->box.screenWidth(), game->box.screenHeight());
}

void Step();

// The browser's frame callback: an error that escapes a frame stops the game with its reason on
// the page, rather than leaving a picture that no longer moves.
void Frame() {
    if (!game || !game->host) return;
    try {
        Step();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        cr_page_failed(e.what());
    }
}

void Step() {
    Fit();
    double now = cr_page_now();
    float seconds = game->last == 0 || game->fixedStep ? 1.0f / 60.0f : static_cast<float>((now - game->last) / 1000.0);
    game->last = now;
    if (game->recorder) game->recorder->BeforeFrame();
    game->host->Step(std::clamp(seconds, 0.0f, kMaxFrameSeconds));
    game->canvas.Begin(game->host->render().drawList(), game->box);
    game->canvas.Items(game->screens.Build(game->box.screenWidth(), game->box.screenHeight()), game->box);
    game->canvas.End();
    // Written through: whatever the frame stored goes to IndexedDB now, not when the tab closes.
    if (game->stored.Changed()) cr_page_store();
}

}  // namespace

extern "C" {

// The page calls these; positions are canvas pixels (origin top-left, y down).
EMSCRIPTEN_KEEPALIVE void crossroads_pointer(int phase, float x, float y) {
    if (!game || !game->host) return;
    engine::Vector2 p = game->box.ToScreen(x, y);
    auto& input = game->host->input().state();
    switch (phase) {
        case 0:
            if (game->screens.Press(p) || !game->box.Contains(x, y)) return;
            input.Press(p);
            game->heldInGame = true;
            break;
        case 1:
            if (game->screens.Blocking()) return;
            if (game->heldInGame || game->box.Contains(x, y)) input.Move(p);
            break;
        default:
            if (game->heldInGame) {
                // A press the game saw ends in the game, even when a screen came up meanwhile.
                game->heldInGame = false;
                input.Release(p);
                return;
            }
            game->screens.Release(p);
    }
}

EMSCRIPTEN_KEEPALIVE void crossroads_wheel(float steps) {
    if (game && game->host && !game->screens.Blocking()) game->host->input().state().Scroll(steps);
}

EMSCRIPTEN_KEEPALIVE void crossroads_back() {
    if (!game || !game->host) return;
    if (game->screens.Back()) return;
    engine::BackButton::Press();
}

// For the browser tests: see WebProbe.h. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* crossroads_probe(const char* target) {
    static std::string text;
    text = game && game->host ? crossroads::web::WebProbe::Read(*game->host, game->box, target ? target : "") : "{}";
    return text.c_str();
}

// The page's `?record`: the game about to start is recorded at a fixed step.
EMSCRIPTEN_KEEPALIVE void crossroads_record() {
    if (game) game->fixedStep = true;
}

// The recording so far as a scenario file, with the checks of the state reached now (the page
// offers it as a download). The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* crossroads_recording() {
    static std::string text;
    text = game && game->recorder ? game->recorder->Finish() : std::string();
    return text.c_str();
}

// The page has read the player's data from IndexedDB: the game starts on it.
// `overrides`: build settings NAME=VALUE, one a line (the page's `?set=NAME=VALUE`), checked as
// --set lines are.
EMSCRIPTEN_KEEPALIVE void crossroads_start(const char* overrides) {
    try {
        crossroads::HostOptions options{kContentDir, kDataDir, {}};
        std::string_view rest = overrides ? overrides : "";
        while (!rest.empty()) {
            auto end = rest.find('\n');
            if (auto line = rest.substr(0, end); !line.empty()) options.settings.overrides.emplace_back(line);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        game->host = std::make_unique<crossroads::GameHost>(std::move(options));
        Fit();
        game->recorder = std::make_unique<crossroads::SessionRecorder>(*game->host);
        if (!game->fixedStep) game->recorder->Note("# this run stepped by measured time (no ?record): a replay may drift from it");
        game->capture = std::make_unique<crossroads::CrashCapture>(*game->recorder, kDataDir);
        game->host->sdk().review().SetFrontEndDraws(true);
        game->screens.Attach(&game->host->sdk().ads(), &game->host->sdk().review());
        engine::AudioService::Init(std::make_unique<crossroads::web::WebAudioBackend>());
        game->host->Start();
        game->stored.Changed();
        cr_page_started();
    } catch (const crossroads::CannotSaveError& e) {
        cr_page_failed(e.what());
    } catch (const std::exception& e) {
        cr_page_failed(e.what());
    }
}

}  // extern "C"

int main() {
    game = new WebGame;
    std::error_code ec;
    std::filesystem::create_directories(kDataDir, ec);
    cr_page_mount_storage(kDataDir);
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

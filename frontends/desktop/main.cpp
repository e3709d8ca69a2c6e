// The game's command line. No flag: the game in a window (headless, with a note, when there is no
// display). --headless: no window. --scenario FILE: the scenario headless at full speed.
// --window --scenario FILE: the same scenario at the same fixed step, shown in the window.
// Built twice: with CROSSROADS_WINDOW the windowed program, without it the headless one, which
// hands every run that wants a window on to the windowed program (see GameLauncher.h).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "CrashCapture.h"
#include "GameHost.h"
#include "GameLauncher.h"
#include "RunScenarioFile.h"
#include "SessionRecorder.h"
#include "platform/core/Log.h"
#if CROSSROADS_WINDOW
#include "DesktopWindow.h"
#include "WindowedScenario.h"
#endif

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// 1/60 s rounded to whole microseconds: 1000000 / 60 = 16666.7. It sets only how long the loops
// sleep; the length of a game step is passed to Step in seconds.
constexpr auto kFrame = std::chrono::microseconds(16667);

// The handlers do nothing but raise the flag, so Ctrl-C ends a loop at its next check, between two
// frames, and the recording is still closed and the host shut down in order. Only the two game
// loops call this.
void CatchStopSignals() {
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
}

// Every windowed or headless game keeps a recording of its session in memory, so that an error
// or a crash leaves a file to replay beside the player data; with --record it is also written
// when the game closes, and the game steps at the fixed 1/60 s a replay plays at.
class Recording {
public:
    Recording(crossroads::GameHost& host, std::filesystem::path file, bool fixedStep)
        : file_(std::move(file)), recorder_(host), capture_(recorder_, host.options().dataDir) {
        if (!fixedStep) recorder_.Note("# this run stepped by measured time (no --record): a replay may drift from it");
    }
    void BeforeFrame() { recorder_.BeforeFrame(); }
    // Before the game shuts down, while its state can still be read.
    void Close() {
        // Without --record the file name is empty and nothing is written here; the recorder still
        // ran for the crash capture. A failed write is reported but does not change the exit code.
        if (file_.empty()) return;
        std::string error;
        if (crossroads::SessionRecorder::Write(file_, recorder_.Finish(), error))
            std::cout << "crossroads: recorded the session in " << file_.string() << std::endl;
        else
            std::cerr << "crossroads: could not record the session: " << error << std::endl;
    }

private:
    std::filesystem::path file_;
    // Must stay declared before capture_, which is built from it: members are constructed in the
    // order of declaration and destroyed in reverse, so the capture goes first.
    crossroads::SessionRecorder recorder_;
    crossroads::CrashCapture capture_;
};

// Serves --headless and the fallback when no window opens. A negative `frames` runs until a signal
// or the game's own quit request, at real time; a limit makes it run without sleeping, so --frames
// 600 plays ten seconds of game time as fast as it can.
int RunHeadless(crossroads::HostOptions options, long frames, const std::string& record) {
    CatchStopSignals();
    engine::Log::SetConsoleDebug(true);
    crossroads::GameHost host(std::move(options));
    std::cout << "Crossroads is running headless; Ctrl-C ends it." << std::endl;
    // Made before Start, so that the recorder exists when the first step is taken. The step here
    // is 1/60 s in every run, hence the fixed `true` even without --record.
    Recording recording(host, record, true);
    host.Start();
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; !stopRequested && !host.engine().quitRequested() && (frames < 0 || i < frames); ++i) {
        recording.BeforeFrame();
        host.Step(1.0f / 60.0f);
        // The deadline advances by one frame from the previous deadline, not from now, so small
        // oversleeps do not add up. After a stall the sleeps return at once until the schedule is
        // met again.
        next += kFrame;
        if (frames < 0) std::this_thread::sleep_until(next);
    }
    recording.Close();
    host.Shutdown();
    return 0;
}

#if CROSSROADS_WINDOW
// A longer frame (a stall, a dragged window, a debugger) is played as this much, so the game
// never jumps ahead by seconds at once.
constexpr float kMaxFrameSeconds = 0.1f;

// Fills the part of the options that both kinds of windowed run share; the remaining members keep
// their defaults unless the caller sets them, as the scenario branch does.
crossroads::desktop::WindowOptions WindowOptionsOf(int width, int height, const std::filesystem::path& content,
                                                   const std::string& renderer, bool wholeFrames) {
    crossroads::desktop::WindowOptions options;
    options.width = width;
    options.height = height;
    options.contentDir = content;
    options.renderer = renderer;
    options.wholeFrames = wholeFrames;
    return options;
}

// Runs the game in an open window and returns the exit code: 1 when the player data cannot be
// used, 0 after a normal end. Two errors of the host's construction get a screen of their own;
// other exceptions pass through to main.
int RunWindow(crossroads::desktop::DesktopWindow& window, crossroads::HostOptions options, long frames,
              const std::string& record) {
    CatchStopSignals();
    // The order of the tests matters: events are pumped only when no signal has come and the frame
    // limit is not reached. The notice screens below use the same test, so --frames bounds them
    // too and such a run does not wait there for a dismissal.
    auto more = [&](long i) { return !stopRequested && (frames < 0 || i < frames) && window.PumpEvents(); };
    std::chrono::steady_clock::time_point next{};
    std::unique_ptr<crossroads::GameHost> host;
    try {
        host = std::make_unique<crossroads::GameHost>(std::move(options));
    } catch (const crossroads::DataInUseError& e) {
        std::cerr << "crossroads: " << e.what() << std::endl;
        window.screens().ShowDataInUse(e.what());
        for (long i = 0; more(i) && !window.screens().dataInUseDismissed(); ++i) {
            window.Present();
            crossroads::desktop::WaitForFrame(next, kFrame);
        }
        return 1;
    } catch (const crossroads::CannotSaveError& e) {
        std::cerr << "crossroads: " << e.what() << std::endl;
        window.screens().ShowCannotSave(e.folder().string(), e.reason());
        for (long i = 0; more(i) && !window.screens().cannotSaveDismissed(); ++i) {
            window.Present();
            crossroads::desktop::WaitForFrame(next, kFrame);
        }
        return 1;
    }
    window.Attach(*host);
    bool fixedStep = !record.empty();
    // Declared after the host, so it is destroyed before it; the recorder was built on a reference
    // to that host.
    Recording recording(*host, record, fixedStep);
    host->Start();
    // Taken after Start, so that loading time is not measured as the length of a frame.
    auto last = std::chrono::steady_clock::now();
    for (long i = 0; more(i) && !host->engine().quitRequested(); ++i) {
        auto now = std::chrono::steady_clock::now();
        float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        recording.BeforeFrame();
        // The first frame has no earlier one to measure, so it counts as 1/60 s, as each frame
        // does with --record. Otherwise measured time is used up to the cap: 0.02 s is played as
        // it is, 0.25 s as 0.1 s.
        host->Step(i == 0 || fixedStep ? 1.0f / 60.0f : std::clamp(seconds, 0.0f, kMaxFrameSeconds));
        window.Present();
        // Vsync paces the loop where the display offers it; elsewhere, while minimised, and at a
        // fixed step (where a fast display would play the game too fast), sleep.
        if (!window.vsync() || window.minimised() || fixedStep) crossroads::desktop::WaitForFrame(next, kFrame);
    }
    recording.Close();
    window.Detach();
    host->Shutdown();
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Crossroads"};
    bool headless = false, window = false, fast = false, version = false, verbose = false, wholeFrames = false;
    std::string scenario, dataDir, events, contentDir, frameLog, record, renderer;
    engine::SettingsOptions settings;
    // Negative means no limit.
    long frames = -1;
    int width = 540, height = 960;
    app.add_flag("--version", version, "print the build number (the build setting buildNumber) and exit");
    app.add_flag("--headless", headless, "run without a window");
    app.add_flag("--window", window, "with --scenario: play it visibly in the window");
    app.add_option("--scenario", scenario, "play a scenario file and exit with its result (headless unless --window)")
        ->check(CLI::ExistingFile);
    app.add_flag("--fast", fast, "with --window --scenario: do not wait for the display between frames");
    app.add_option("--frame-log", frameLog, "with --window --scenario: write each frame's time to this file (benchmarks)");
    app.add_option("--record", record,
                   "record the session as a scenario file written when the game closes (the game then steps at a fixed 1/60 s)");
    app.add_flag("--verbose", verbose, "print the game's own reports (loading, analytics, ads) as a headless run does");
    app.add_option("--data-dir", dataDir, "player data folder");
    app.add_option("--events", events, "write the analytics reports of a scenario run to this file");
    engine::AddSettingsOptions(app, settings);
    app.add_option("--content-dir", contentDir, "the built-in content folder");
    app.add_option("--frames", frames, "stop after this many frames (not for scenarios)");
    app.add_option("--width", width, "window width in points")->check(CLI::Range(180, 4096));
    app.add_option("--height", height, "window height in points")->check(CLI::Range(320, 4096));
    app.add_option("--renderer", renderer,
                   "the window's renderer: auto (the software one where OpenGL would be software only), software, opengl")
        ->check(CLI::IsMember({"auto", "software", "opengl", "opengles2"}));
    app.add_flag("--whole-frames", wholeFrames,
                 "draw every frame whole in the window, also where only what changed would be drawn again (OpenGL)");
    // On --help or a bad argument the macro returns from main at once, so nothing below runs with
    // half-read options.
    CLI11_PARSE(app, argc, argv);
    // Answered before the flag checks and before any window or host is made; it needs only the
    // settings.
    if (version) {
        try {
            std::cout << "crossroads build " << engine::LoadSettings(settings).GetInt("buildNumber") << std::endl;
            return 0;
        } catch (const std::exception& e) {
            std::cerr << "crossroads: " << e.what() << std::endl;
            return 2;
        }
    }
    if (verbose) engine::Log::SetConsoleDebug(true);
    if (headless && window) {
        std::cerr << "crossroads: --headless and --window exclude each other" << std::endl;
        return 2;
    }

#if !CROSSROADS_WINDOW
    // This build opens no window, so the run is handed over with the original argv. Only
    // --headless, or a scenario without --window, goes past this line.
    if (!headless && (window || scenario.empty())) return crossroads::launcher::ExecBeside(crossroads::launcher::kWindowProgram, argv);
#endif
    try {
        std::filesystem::path content = contentDir.empty() ? crossroads::DefaultContentDir() : std::filesystem::path(contentDir);
        if (!scenario.empty()) {
            crossroads::RunnerOptions options{content, dataDir, events, settings};
            options.recordFile = record;
            if (!window) return crossroads::RunScenarioFile(scenario, std::move(options), std::cout, std::cerr);
#if CROSSROADS_WINDOW
            auto windowOptions = WindowOptionsOf(width, height, content, renderer, wholeFrames);
            windowOptions.playerInput = false;
            windowOptions.drawReviewPrompt = false;
            // --fast drops both waits: vsync here, and the sleep through the `paced` argument
            // below.
            windowOptions.vsync = !fast;
            std::string error;
            auto shown = crossroads::desktop::DesktopWindow::Open(windowOptions, error);
            if (!shown) {
                std::cerr << "crossroads: --window needs a display: " << error << std::endl;
                return 1;
            }
            crossroads::desktop::WindowedScenario hook(*shown, !fast);
            if (!frameLog.empty() && !hook.LogFramesTo(frameLog)) {
                std::cerr << "crossroads: cannot write " << frameLog << std::endl;
                return 1;
            }
            // Only the address of the hook is kept, so it and the window must outlive the run;
            // both live until the return expression below has been evaluated.
            options.window = &hook;
            return crossroads::RunScenarioFile(scenario, std::move(options), std::cout, std::cerr);
#endif
        }
        crossroads::HostOptions options{content, dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(dataDir),
                                        settings};
        if (headless) return RunHeadless(std::move(options), frames, record);
#if CROSSROADS_WINDOW
        auto windowOptions = WindowOptionsOf(width, height, content, renderer, wholeFrames);
        std::string error;
        auto shown = crossroads::desktop::DesktopWindow::Open(windowOptions, error);
        if (!shown) {
            // An explicit --window makes a missing display an error. Without it the game falls
            // back to headless, and `options` is still whole here because it is moved only in the
            // return statements.
            if (window) {
                std::cerr << "crossroads: " << error << std::endl;
                return 1;
            }
            std::cerr << "crossroads: " << error << "; running headless instead (--headless skips the window)"
                      << std::endl;
            return RunHeadless(std::move(options), frames, record);
        }
        return RunWindow(*shown, std::move(options), frames, record);
#endif
    } catch (const CLI::Error& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "crossroads: " << e.what() << std::endl;
        return 1;
    }
}

// The game's command line: a headless run, or a scenario played headless at full speed.
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <variant>

#include "GameHost.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "platform/core/Log.h"

namespace {

// The signal handlers only set this flag, of the type the standard lets a handler write; the frame
// loop polls it.
volatile std::sig_atomic_t stopRequested = 0;

// Gives 2 when the file cannot be read or parsed, so a broken scenario can be told from one that
// ran and failed, for which the runner gives 1.
int RunScenario(const std::string& file, crossroads::RunnerOptions options) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << file << ": cannot read the scenario" << std::endl;
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parsing needs the component types before any game exists, so they are registered here in a
    // registry of its own. It lives until the run is over.
    engine::ComponentRegistry registry;
    engine::RegisterEngineTypes(registry);
    crossroads::RegisterAllTypes(registry);
    auto parsed = crossroads::ParseScenario(text.str(), registry);
    if (auto* error = std::get_if<crossroads::ScenarioError>(&parsed)) {
        std::cerr << file << ":" << error->line << ": " << error->reason << std::endl;
        return 2;
    }
    crossroads::ScenarioRunner runner(std::move(options), std::cout);
    return runner.Run(std::get<crossroads::Scenario>(parsed));
}

// A negative frame count runs in real time until a signal comes; zero or more runs that many
// frames without waiting, unless a signal ends it sooner.
int RunHeadless(crossroads::HostOptions options, long frames) {
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    engine::Log::SetConsoleDebug(true);
    crossroads::GameHost host(std::move(options));
    std::cout << "Crossroads is running headless (no window in this build yet); Ctrl-C ends it." << std::endl;
    host.Start();
    const auto frame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    // The flag is tested between frames, so a signal lets the current frame finish and Shutdown
    // then runs as ordinary code, not inside a handler.
    for (long i = 0; !stopRequested && (frames < 0 || i < frames); ++i) {
        host.Step(1.0f / 60.0f);
        next += frame;
        // Sleeping until a running deadline, not for a fixed time, keeps delays from adding up:
        // after a first frame of 20 ms there is no sleep, and the second has about 13.3 ms left
        // before its deadline.
        if (frames < 0) std::this_thread::sleep_until(next);
    }
    host.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Crossroads"};
    bool headless = false;
    bool window = false;
    std::string scenario, dataDir, events, contentDir;
    engine::SettingsOptions settings;
    long frames = -1;
    app.add_flag("--headless", headless, "run without a window");
    app.add_flag("--window", window, "play a scenario visibly");
    app.add_option("--scenario", scenario, "play a scenario file headless and exit with its result")->check(CLI::ExistingFile);
    app.add_option("--data-dir", dataDir, "player data folder");
    app.add_option("--events", events, "write the analytics reports of a scenario run to this file");
    engine::AddSettingsOptions(app, settings);
    app.add_option("--content-dir", contentDir, "the built-in content folder");
    app.add_option("--frames", frames, "headless: stop after this many frames");
    // The macro returns from main itself on a bad option or on --help, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    try {
        std::filesystem::path content = contentDir.empty() ? crossroads::DefaultContentDir() : std::filesystem::path(contentDir);
        if (!scenario.empty()) {
            // The values fill the leading fields of RunnerOptions in order, so reordering that
            // struct breaks this line. An empty data dir is passed on as it is, which asks the
            // runner for a fresh temporary one.
            crossroads::RunnerOptions options{content, dataDir, events, settings};
            return RunScenario(scenario, std::move(options));
        }
        // Unlike a scenario, a plain run without --data-dir uses the player's usual folder.
        crossroads::HostOptions options{content, dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(dataDir),
                                        settings};
        return RunHeadless(std::move(options), frames);
    } catch (const CLI::Error& e) {
        // CLI::Error is itself a std::exception, so this handler has to stand before the general
        // one to keep the parser's own message and exit code.
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "crossroads: " << e.what() << std::endl;
        return 1;
    }
}

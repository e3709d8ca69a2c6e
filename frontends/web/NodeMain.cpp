// The web build's game under node: the scenario runner and the headless game on the module's view
// of the real file system, so that the same .scn files test the engine compiled for the browser.
#include <CLI/CLI.hpp>

#include <iostream>

#include "GameHost.h"
#include "RunScenarioFile.h"
#include "platform/core/Log.h"

namespace {

// Under node nothing paces the frames: the headless game runs its frames back to back.
int RunHeadless(crossroads::HostOptions options, long frames) {
    crossroads::GameHost host(std::move(options));
    host.Start();
    for (long i = 0; !host.engine().quitRequested() && i < frames; ++i) host.Step(1.0f / 60.0f);
    host.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Crossroads (WebAssembly, under node)"};
    bool version = false;
    std::string scenario, dataDir, events, contentDir;
    engine::SettingsOptions settings;
    long frames = 600;
    app.add_flag("--version", version, "print the build number (the build setting buildNumber) and exit");
    app.add_option("--scenario", scenario, "play a scenario file and exit with its result")->check(CLI::ExistingFile);
    app.add_option("--data-dir", dataDir, "player data folder");
    app.add_option("--events", events, "write the analytics reports of a scenario run to this file");
    engine::AddSettingsOptions(app, settings);
    app.add_option("--content-dir", contentDir, "the built-in content folder");
    app.add_option("--frames", frames, "without --scenario: run the game headless for this many frames");
    CLI11_PARSE(app, argc, argv);
    try {
        if (version) {
            std::cout << "crossroads build " << engine::LoadSettings(settings).GetInt("buildNumber") << std::endl;
            return 0;
        }
        std::filesystem::path content = contentDir.empty() ? crossroads::DefaultContentDir() : std::filesystem::path(contentDir);
        if (!scenario.empty()) return crossroads::RunScenarioFile(scenario, crossroads::RunnerOptions{content, dataDir, events, settings}, std::cout,
                                               std::cerr);
        crossroads::HostOptions options{content, dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(dataDir),
                                        settings};
        return RunHeadless(std::move(options), frames);
    } catch (const std::exception& e) {
        std::cerr << "crossroads: " << e.what() << std::endl;
        return 1;
    }
}

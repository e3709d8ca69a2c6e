// One run of the game: the engine with every module's types, the player's data dir, and the
// start from the preloader scene. Shared by the window, headless and scenario front ends.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"

namespace crossroads {

struct HostOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::map<std::string, std::string> settingOverrides;  // NAME -> VALUE, as given by --set
    std::filesystem::path settingsFile;                   // --settings, may be empty
};

// The content folder: --content-dir, else $CROSSROADS_CONTENT, else the source tree's.
std::filesystem::path DefaultContentDir();
// $XDG_DATA_HOME/crossroads, else ~/.local/share/crossroads.
std::filesystem::path DefaultDataDir();

class GameHost {
public:
    explicit GameHost(HostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Loads the preloader scene; the game scene follows by itself.
    void Start();
    void Step(float unscaledSeconds) { engine_->Step(unscaledSeconds); }
    // Closes the game as a player would: quit notifications, scenes unloaded, stores closed.
    void Shutdown();

    engine::Engine& engine() { return *engine_; }
    const HostOptions& options() const { return options_; }

private:
    HostOptions options_;
    std::unique_ptr<engine::Engine> engine_;
};

// Registers the component types of every module with the registry.
void RegisterAllTypes(engine::ComponentRegistry& registry);

}  // namespace crossroads

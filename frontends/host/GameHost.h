// One run of the game: the engine with every module's types, the player's data dir, and the
// start from the preloader scene. Shared by the window, headless and scenario front ends.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/files/PersistentData.h"
#include "platform/input/InputSystem.h"
#include "platform/net/Http.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiDrawSource.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/Sdk.h"
#include "platform/settings/BuildSettings.h"
#include "platform/settings/SettingsCli.h"

namespace engine::content {
class InstalledContent;
}

namespace crossroads {

struct HostOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    engine::SettingsOptions settings;  // --settings files and --set overrides, in order
    // The shipped settings when the caller has read them already (a scenario run, for each of
    // its restarts); empty: the host reads them.
    std::shared_ptr<const engine::BuildSettings> shipped;
};

// The content folder: --content-dir, else $CROSSROADS_CONTENT, else the source tree's.
std::filesystem::path DefaultContentDir();
// Another running game holds the data dir.
class DataInUseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player data cannot be kept (a read-only file or folder, a store another program keeps
// busy, a full disk): playing on would lose every win.
class CannotSaveError : public std::runtime_error {
public:
    CannotSaveError(std::filesystem::path folder, std::string reason)
        : std::runtime_error("the game cannot save its data in " + folder.string() + ": " + reason),
          folder_(std::move(folder)),
          reason_(std::move(reason)) {}
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& reason() const { return reason_; }

private:
    std::filesystem::path folder_;
    std::string reason_;
};

class GameHost {
public:
    // Loads the build settings (refusing bad ones with SettingsError), claims the data dir
    // (DataInUseError when another game has it) and opens the preference store, making sure a
    // write reaches it (CannotSaveError when none can, after waiting a bounded time for a
    // store that is busy).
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
    const engine::BuildSettings& settings() const { return settings_; }
    // The shipped settings this run's own files and overrides went over (read once, at start).
    const engine::BuildSettings& shippedSettings() const { return *shipped_; }
    engine::PrefsStore& prefs() { return *prefs_; }
    // The desktop SDK layers of this run: the simulated ad network, the analytics journal.
    sdk::DesktopSdk& sdk() { return *sdk_; }
    engine::InputSystem& input() { return *input_; }
    engine::EventSystem& events() { return *events_; }
    engine::RenderSystem& render() { return *render_; }
    engine::PhysicsSystem& physics() { return *physics_; }
    // The run's HTTP: only the build settings' content and probe addresses.
    engine::net::Http& http() { return *http_; }

private:
    void OpenPlayerData();

    HostOptions options_;
    std::shared_ptr<const engine::BuildSettings> shipped_;
    engine::BuildSettings settings_;
    // The data dir as game code reaches it, for as long as this run holds it.
    std::optional<engine::PersistentData::Scope> dataFolder_;
    std::optional<engine::DataDirLock> lock_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    engine::UiDrawSource uiDraws_;  // outlives the render system that reads it
    // Outlives the engine: components cancel their requests when they are destroyed.
    std::unique_ptr<engine::net::Http> http_;
    std::unique_ptr<engine::Engine> engine_;
    // Takes part in the engine's frames, so it goes after the scenes and before the engine.
    std::unique_ptr<sdk::DesktopSdk> sdk_;
    // Downloaded levels installed in the data dir; their templates go before the engine does.
    std::unique_ptr<engine::content::InstalledContent> installed_;
    // Owned by the engine; created in the order their frame hooks must run.
    engine::InputSystem* input_ = nullptr;
    engine::EventSystem* events_ = nullptr;
    engine::PhysicsSystem* physics_ = nullptr;
    engine::RenderSystem* render_ = nullptr;
};

// Registers the component types of every module with the registry.
void RegisterAllTypes(engine::ComponentRegistry& registry);

}  // namespace crossroads

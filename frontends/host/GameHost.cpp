#include "GameHost.h"

#include <cstdlib>

#include "app/RegisterAppTypes.h"
#include "framework/Frame/RegisterFrameTypes.h"
#include "framework/Security/ProtectionSettings.h"
#include "framework/Utils/Random.h"
#include "levels/GameLevelController.h"
#include "levels/InstalledContent.h"
#include "levels/RegisterLevelTypes.h"

namespace crossroads {

std::filesystem::path DefaultContentDir() {
    if (const char* env = std::getenv("CROSSROADS_CONTENT"); env && *env) return env;
    return CROSSROADS_SOURCE_CONTENT_DIR;
}

void RegisterAllTypes(engine::ComponentRegistry& registry) {
    Framework::RegisterFrameTypes(registry);
    RegisterAppTypes(registry);
    RegisterLevelTypes(registry);
}

GameHost::GameHost(HostOptions options)
    : options_(std::move(options)), settings_(engine::LoadSettings(options_.settings)) {
    engine::BuildSettings::SetCurrent(&settings_);
    Framework::Security::ApplyProtectionSettings(settings_);
    Framework::Utils::Random::Seed(static_cast<std::uint32_t>(settings_.GetInt("randomSeed")));

    std::filesystem::create_directories(options_.dataDir);
    lock_ = engine::DataDirLock::TryLockExclusive(options_.dataDir);
    if (!lock_)
        throw DataInUseError("the player data in " + options_.dataDir.string() +
                             " is in use by another running game; close it first");
    prefs_ = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(options_.dataDir));

    engine_ = std::make_unique<engine::Engine>(std::vector<std::filesystem::path>{options_.contentDir});
    RegisterAllTypes(engine_->registry());
    installed_ = std::make_unique<Framework::InstalledContent>(engine_->registry(),
                                                               Framework::InstalledContent::FolderIn(options_.dataDir));
    GameLevelController::SetStartLevelOverride(settings_.GetInt("startLevel"));
}

GameHost::~GameHost() {
    Shutdown();
    if (engine::BuildSettings::HasCurrent() && &engine::BuildSettings::Current() == &settings_)
        engine::BuildSettings::SetCurrent(nullptr);
}

void GameHost::Start() { engine_->scenes().LoadScene("Preloader"); }

void GameHost::Shutdown() {
    // Components may still write preferences while their scenes go away: the store closes last.
    if (engine_) engine_->Shutdown();
    installed_.reset();
    engine_.reset();
    prefs_.reset();
    lock_.reset();
}

}  // namespace crossroads

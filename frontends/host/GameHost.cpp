/*
 * Builds one running game from its options and takes it apart again. The constructor merges and
 * publishes the settings, claims the player data, and then creates the network client, the engine,
 * the services and the engine's systems, each after what it refers to. Start loads the first
 * scene, and Shutdown releases the parts in an order that keeps the preference store open while
 * scenes go away. The current settings are a process-wide pointer into the host, so the destructor
 * withdraws it.
 */
#include "GameHost.h"

#include <cstdlib>
#include <system_error>

#include "app/RegisterAppTypes.h"
#include "framework/Frame/RegisterFrameTypes.h"
#include "framework/Pool/RegisterPoolTypes.h"
#include "framework/Touch/RegisterTouchTypes.h"
#include "framework/UIAnim/RegisterUIAnimTypes.h"
#include "framework/Security/ProtectionSettings.h"
#include "framework/Utils/Random.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioService.h"
#include "services/ads/RegisterAdTypes.h"
#include "services/analytics/RegisterAnalyticsTypes.h"
#include "services/audio/RegisterAudioChannelTypes.h"
#include "services/connectivity/RegisterConnectivityTypes.h"
#include "levels/GameLevelController.h"
#include "levels/InstalledContent.h"
#include "levels/RegisterLevelTypes.h"
#include "framework/Models/RegisterModelTypes.h"
#include "meta/costumes/RegisterCostumeTypes.h"
#include "meta/levelmap/RegisterLevelMapTypes.h"
#include "meta/menu/RegisterMenuTypes.h"
#include "meta/finds/RegisterFindTypes.h"
#include "meta/offers/RegisterOfferTypes.h"
#include "meta/gifts/RegisterGiftTypes.h"
#include "meta/shop/RegisterShopTypes.h"
#include "meta/settings/RegisterSettingsTypes.h"
#include "gameplay/actions/RegisterActionTypes.h"
#include "gameplay/triggers/RegisterTriggerTypes.h"
#include "gameplay/choose/RegisterChooseTypes.h"
#include "gameplay/presentation/RegisterPresentationTypes.h"
#include "gameplay/steps/RegisterStepTypes.h"
#include "gameplay/flow/RegisterFlowTypes.h"
#include "gameplay/reporting/RegisterReportingTypes.h"
#include "gameplay/stars/RegisterStarTypes.h"
#include "meta/audio/RegisterLevelAudioTypes.h"
#include "services/push/RegisterPushTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "HttpPump.h"

namespace crossroads {

std::filesystem::path DefaultContentDir() {
    // A variable that is set but empty counts as unset and falls through to the path compiled in.
    if (const char* env = std::getenv("CROSSROADS_CONTENT"); env && *env) return env;
    return CROSSROADS_SOURCE_CONTENT_DIR;
}

// Both the host and the scenario parser's registry are filled through this list, so a scenario can
// name the component types the game runs with. A new family of components needs its call here to
// be known to either.
void RegisterAllTypes(engine::ComponentRegistry& registry) {
    engine::RegisterAudioTypes(registry);
    engine::RegisterAnimTypes(registry);
    engine::RegisterInputTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    Framework::RegisterFrameTypes(registry);
    RegisterPoolTypes(registry);
    RegisterTouchTypes(registry);
    RegisterUIAnimTypes(registry);
    RegisterAppTypes(registry);
    RegisterAdTypes(registry);
    RegisterAnalyticsTypes(registry);
    RegisterAudioChannelTypes(registry);
    RegisterConnectivityTypes(registry);
    RegisterLevelTypes(registry);
    RegisterModelTypes(registry);
    RegisterSettingsTypes(registry);
    RegisterMenuTypes(registry);
    RegisterLevelMapTypes(registry);
    RegisterCostumeTypes(registry);
    RegisterShopTypes(registry);
    RegisterOfferTypes(registry);
    RegisterGiftTypes(registry);
    RegisterFindTypes(registry);
    RegisterActionTypes(registry);
    RegisterTriggerTypes(registry);
    RegisterChooseTypes(registry);
    RegisterPresentationTypes(registry);
    RegisterStepTypes(registry);
    RegisterFlowTypes(registry);
    RegisterReportingTypes(registry);
    RegisterStarTypes(registry);
    RegisterLevelAudioTypes(registry);
    RegisterPushTypes(registry);
}

namespace {
// Takes the settings by value: the run's options change the copy, while the shipped settings stay
// as they were and can serve later starts.
engine::BuildSettings SettingsWithRunOptions(engine::BuildSettings settings, const engine::SettingsOptions& options) {
    engine::ApplySettingsOptions(settings, options);
    return settings;
}
}  // namespace

// Shipped settings handed in by the caller save loading them again. Members are initialised in
// declaration order, and settings_ reads both options_ and shipped_, so it must be declared after
// them.
GameHost::GameHost(HostOptions options)
    : options_(std::move(options)),
      shipped_(options_.shipped ? options_.shipped
                                : std::make_shared<const engine::BuildSettings>(engine::LoadShippedSettings())),
      settings_(SettingsWithRunOptions(*shipped_, options_.settings)) {
    // Publishes the address of a member, so the host must stay where it is for as long as these
    // settings are current.
    engine::BuildSettings::SetCurrent(&settings_);
    Framework::Security::ApplyProtectionSettings(settings_);
    // The same randomSeed setting starts the same sequence, which lets runs repeat. The cast wraps
    // a negative value: -1 becomes 4294967295.
    Framework::Utils::Random::Seed(static_cast<std::uint32_t>(settings_.GetInt("randomSeed")));

    try {
        // Done before the engine and services are built, so a folder that is in use or cannot be
        // written stops the start early.
        OpenPlayerData();
    } catch (...) {
        // No destructor runs for a host that never finished starting.
        engine::BuildSettings::SetCurrent(nullptr);
        throw;
    }
    dataFolder_.emplace(options_.dataDir);

    http_ = std::make_unique<engine::net::Http>(
        std::vector<std::string>{settings_.GetString("contentAddress"), settings_.GetString("probeAddress")});
    engine_ = std::make_unique<engine::Engine>(std::vector<std::filesystem::path>{options_.contentDir});
    // The pump refers to both the engine and the client, which is why http_ is made before this
    // and released after engine_ in Shutdown.
    engine_->AdoptSystem(std::make_unique<HttpPump>(*engine_, *http_));
    // The types go in before the installed content receives the registry and before Start loads a
    // scene.
    RegisterAllTypes(engine_->registry());
    sdk_ = std::make_unique<sdk::DesktopSdk>(sdk::DesktopSdkOptionsFrom(settings_, options_.dataDir));
    installed_ = std::make_unique<Framework::InstalledContent>(engine_->registry(),
                                                               Framework::InstalledContent::FolderIn(options_.dataDir));
    // The link to the live version, so art read after an update comes from the new one.
    engine_->resources().AddMediaRoot(Framework::InstalledContent::FolderIn(options_.dataDir));
    GameLevelController::SetStartLevelOverride(settings_.GetInt("startLevel"));
    // The engine owns each adopted system; the pointers kept here are borrowed and end with
    // engine_.
    input_ = &engine_->AdoptSystem(std::make_unique<engine::InputSystem>(*engine_));
    events_ = &engine_->AdoptSystem(std::make_unique<engine::EventSystem>(*engine_));
    physics_ = &engine_->AdoptSystem(std::make_unique<engine::PhysicsSystem>(*engine_));
    render_ = &engine_->AdoptSystem(std::make_unique<engine::RenderSystem>(*engine_));
    // The render system gets the address of a host member, so uiDraws_ has to outlive it; Shutdown
    // destroys the engine while the members still exist.
    render_->AddSource(&uiDraws_);
}

// Works in a fixed order: make the folder, lock it, open the store. The store is not touched until
// the lock is held, so two games never have the same preferences open through here. Failures
// become two kinds of error, one for a folder or store that cannot be written and one for data in
// use.
void GameHost::OpenPlayerData() {
    const auto& dir = options_.dataDir;
    // With an error code, absolute does not throw for a file system error; the result serves only
    // the messages, so a failure there must not stop the start.
    std::error_code ignored;
    // The player is told where, so the folder is named in full.
    const auto shown = std::filesystem::absolute(dir, ignored);
    try {
        std::filesystem::create_directories(dir);
        lock_ = engine::DataDirLock::TryLockExclusive(dir);
    } catch (const std::system_error& e) {
        throw CannotSaveError(shown, "the folder cannot be written (" + e.code().message() + ")");
    }
    // An empty lock without an exception means another holder, not a broken folder, hence the
    // different error.
    if (!lock_)
        throw DataInUseError("the player data in " + dir.string() +
                             " is in use by another running game; close it first");
    try {
        prefs_ = std::make_unique<engine::PrefsStore>(engine::PrefsStore::FileIn(dir));
        // Tries a write now, so a store that cannot save is reported at the start and not at the
        // player's first save.
        prefs_->ProbeWrite();
    } catch (const engine::PrefsError& e) {
        prefs_.reset();
        throw CannotSaveError(shown, e.what());
    } catch (const std::system_error& e) {
        prefs_.reset();
        throw CannotSaveError(shown, "the store cannot be made (" + e.code().message() + ")");
    }
}

GameHost::~GameHost() {
    // Harmless after an explicit Shutdown: the engine is tested for null there and resetting an
    // empty pointer does nothing.
    Shutdown();
    // Another host may have published its own settings since; comparing addresses keeps this one
    // from withdrawing them.
    if (engine::BuildSettings::HasCurrent() && &engine::BuildSettings::Current() == &settings_)
        engine::BuildSettings::SetCurrent(nullptr);
}

// Needs a host that has not been shut down, since it uses sdk_ and engine_ unchecked. The
// assignment is requested only when a content address is set.
void GameHost::Start() {
    if (settings_.Find("contentAddress")) sdk_->FetchAbAssignment(settings_.GetString("contentAddress"));
    engine_->scenes().LoadScene("Preloader");
}

void GameHost::Shutdown() {
    // Components may still write preferences while their scenes go away: the store closes last.
    if (engine_) engine_->Shutdown();
    // The services go after the scenes have ended but before the engine, whose registry installed_
    // was built on. The lock is released after the store is closed, so another game cannot claim
    // the folder while this one still has its preferences open.
    sdk_.reset();
    installed_.reset();
    engine_.reset();
    http_.reset();
    prefs_.reset();
    lock_.reset();
    dataFolder_.reset();
}

}  // namespace crossroads

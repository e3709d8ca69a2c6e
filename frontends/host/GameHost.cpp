#include "GameHost.h"

#include <cstdlib>

#include "app/RegisterAppTypes.h"
#include "framework/Frame/RegisterFrameTypes.h"

namespace crossroads {

std::filesystem::path DefaultContentDir() {
    if (const char* env = std::getenv("CROSSROADS_CONTENT"); env && *env) return env;
    return CROSSROADS_SOURCE_CONTENT_DIR;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "crossroads";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "crossroads";
}

void RegisterAllTypes(engine::ComponentRegistry& registry) {
    Framework::RegisterFrameTypes(registry);
    RegisterAppTypes(registry);
}

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {
    std::filesystem::create_directories(options_.dataDir);
    engine_ = std::make_unique<engine::Engine>(std::vector<std::filesystem::path>{options_.contentDir});
    RegisterAllTypes(engine_->registry());
}

GameHost::~GameHost() { Shutdown(); }

void GameHost::Start() { engine_->scenes().LoadScene("Preloader"); }

void GameHost::Shutdown() {
    if (engine_) engine_->Shutdown();
    engine_.reset();
}

}  // namespace crossroads

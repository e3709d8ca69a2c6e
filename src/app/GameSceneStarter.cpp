#include "app/GameSceneStarter.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "platform/core/Log.h"

void GameSceneStarter::InjectFields(di::Injector&) {}

void GameSceneStarter::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    Invoke("InitAd", 1.0f, [this] { InitAd(); });
}

void GameSceneStarter::InitAd() { engine::Log::Debug("INIT ADS"); }

#include "app/GameSceneStarter.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"

void GameSceneStarter::InjectFields(di::Injector& in) { in(coinValueModel); }

void GameSceneStarter::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    engine::Tweens::Init();
    Invoke("InitAd", 1.0f, [this] { InitAd(); });
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    coinValueModel->Load();
}

void GameSceneStarter::InitAd() { engine::Log::Debug("INIT ADS"); }

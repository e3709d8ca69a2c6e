/*
 * Injects the coin model, ad system and audio channels, then starts what the scene needs.
 * Injection has to come first: loading the coins and the delayed InitAd both go through pointers
 * that are null until then.
 */
#include "app/GameSceneStarter.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"

void GameSceneStarter::InjectFields(di::Injector& in) {
    in(coinValueModel);
    in(baseAdSystem);
    in(soundAudioSystem);
    // Without the name this would ask for the same unnamed binding as the sound channel above.
    in(musicSoundAudioSystem, "music");
}

void GameSceneStarter::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    engine::Tweens::Init();
    Invoke("InitAd", 1.0f, [this] { InitAd(); });
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    coinValueModel->Load();
}

void GameSceneStarter::InitAd() {
    baseAdSystem->Init();
    baseAdSystem->SetupAudioSystem(soundAudioSystem, musicSoundAudioSystem);
}

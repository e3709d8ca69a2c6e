// First steps of the game scene: tweens, screen, coins, and the ad system one second later.
#pragma once

#include "framework/Ads/BaseAdSystem.h"
#include "framework/Interfaces/IAudioSystem.h"
#include "framework/Models/CoinValueModel.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class GameSceneStarter : public engine::Behaviour, public di::IInjectable {
public:
    CoinValueModel* coinValueModel = nullptr;
    Framework::Managers::Ads::BaseAdSystem* baseAdSystem = nullptr;
    IAudioSystem* soundAudioSystem = nullptr;
    IAudioSystem* musicSoundAudioSystem = nullptr;

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void InitAd();

    static void Describe(engine::Fields<GameSceneStarter>&) {}
};

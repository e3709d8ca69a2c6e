// Starts the background track on the music channel for the players of one remote A/B test group,
// checked half a second after it starts and again at every remote-configuration update. Leaving
// the group later does not stop a track that plays.
#pragma once

#include <memory>

#include "framework/Interfaces/IAudioSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/di/Injectable.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class BGSoundStartPlayeer : public engine::Behaviour, public di::IInjectable {
public:
    static constexpr const char* kTestId = "bg_sound";
    static constexpr const char* kVariant = "yes";
    static constexpr float kFirstCheckDelay = 0.5f;

    engine::ObjRef<IAudioSystem> audioSystem;
    std::shared_ptr<engine::AudioClip> bgClip;

    void RemoutConfUpdated();

    void InjectFields(di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<BGSoundStartPlayeer>& f) { f("bgClip", &BGSoundStartPlayeer::bgClip); }

private:
    engine::Subscription remoteConfig_;
};

/*
 * Asks InRemoteTestGroup whether to play bgClip, once after a short delay and, if the SDK is
 * installed, again on each configuration update.
 */
#include "meta/audio/BGSoundStartPlayeer.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "meta/audio/RemoteTestGroup.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"

void BGSoundStartPlayeer::InjectFields(di::Injector& in) { in(audioSystem, "music"); }

void BGSoundStartPlayeer::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (sdk::Installed())
        remoteConfig_ = sdk::ProductAnalytics().remoteConfigurationUpdated.Subscribe([this] { RemoutConfUpdated(); });
    // Catches a configuration that arrived before the subscription, which would otherwise go
    // unnoticed until the next update.
    Invoke("RemoutConfUpdated", kFirstCheckDelay, [this] { RemoutConfUpdated(); });
}

// The handler captures this and must not outlive it.
void BGSoundStartPlayeer::OnDestroy() { remoteConfig_.Reset(); }

void BGSoundStartPlayeer::RemoutConfUpdated() {
    if (!InRemoteTestGroup(kTestId, kVariant)) return;
    auto* music = audioSystem.get();
    if (!music) return;
    engine::Log::Debug("The A/B test group bg_sound / yes plays the background track");
    music->PlayBgMusic(bgClip, 1.0f, true, false);
}

#include "meta/audio/BGSoundStartPlayeer.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "meta/audio/RemoteTestGroup.h"
#include "platform/sdk/Sdk.h"

void BGSoundStartPlayeer::InjectFields(di::Injector& in) { in(audioSystem, "music"); }

void BGSoundStartPlayeer::Start() {
    Framework::MonoInjectionExtension::Inject(*this);
    if (sdk::Installed())
        remoteConfig_ = sdk::ProductAnalytics().remoteConfigurationUpdated.Subscribe([this] { RemoutConfUpdated(); });
    Invoke("RemoutConfUpdated", kFirstCheckDelay, [this] { RemoutConfUpdated(); });
}

void BGSoundStartPlayeer::OnDestroy() { remoteConfig_.Reset(); }

void BGSoundStartPlayeer::RemoutConfUpdated() {
    if (!InRemoteTestGroup(kTestId, kVariant)) return;
    if (auto* music = audioSystem.get()) music->PlayBgMusic(bgClip, 1.0f, true, false);
}

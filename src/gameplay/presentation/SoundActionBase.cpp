/*
 * Fetches a sound action's channel at Start or at the first Channel call, whichever comes first;
 * injected_ keeps the later one from asking again.
 */
#include "gameplay/presentation/SoundActionBase.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "platform/di/Container.h"

void SoundActionBase::InjectFields(di::Injector& in) {
    injected_ = true;
    in(audioSystem, ChannelName());
}

void SoundActionBase::Start() {
    if (!injected_) Framework::MonoInjectionExtension::Inject(*this);
}

IAudioSystem* SoundActionBase::Channel() {
    if (!injected_) Framework::MonoInjectionExtension::Inject(*this);
    return audioSystem;
}


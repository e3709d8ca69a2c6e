/*
 * Gives sound actions their channel and plays a weighted random clip when such an action stops.
 * Start and Channel share the injected_ flag, so the channel is requested by whichever runs first.
 */
#include "gameplay/presentation/SoundActions.h"

#include "framework/Frame/MonoInjectionExtension.h"
#include "framework/Utils/ListExtensions.h"
#include "platform/di/Container.h"

void SoundActionBase::InjectFields(di::Injector& in) {
    injected_ = true;
    // With no channel registered under this name audioSystem stays null, and callers that test
    // Channel() do nothing.
    if (in.container().Has<IAudioSystem>(ChannelName())) in(audioSystem, ChannelName());
}

void SoundActionBase::Start() {
    if (!injected_) Framework::MonoInjectionExtension::Inject(*this);
}

IAudioSystem* SoundActionBase::Channel() {
    if (!injected_) Framework::MonoInjectionExtension::Inject(*this);
    return audioSystem;
}

int PickRandomAudioClip(const std::vector<RandomAudioClip>& clips) {
    if (clips.empty()) return -1;
    std::vector<float> weights;
    weights.reserve(clips.size());
    for (const auto& clip : clips) weights.push_back(clip.returnChance());
    int picked = Framework::Utils::WeightedIndex(weights);
    // A negative draw becomes entry 0, which leaves -1 to mean an empty list.
    return picked < 0 ? 0 : picked;
}

void ActionPlayRandomSound::StopAction() {
    // An empty list is a content mistake the checker reports; here it only stays silent.
    int picked = PickRandomAudioClip(randomAudioClips);
    if (picked < 0) return;
    const auto& entry = randomAudioClips[static_cast<std::size_t>(picked)];
    if (auto* c = Channel()) c->PlaySound(entry.audioClip, entry.volume, loop, false);
}

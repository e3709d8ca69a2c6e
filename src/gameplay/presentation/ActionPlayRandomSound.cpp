#include "gameplay/presentation/ActionPlayRandomSound.h"

void ActionPlayRandomSound::StopAction() {
    // An empty list is a content mistake; it leaves the action silent.
    int picked = PickRandomAudioClip(randomAudioClips);
    if (picked < 0) return;
    const auto& entry = randomAudioClips[static_cast<std::size_t>(picked)];
    if (auto* c = Channel()) c->PlaySound(entry.audioClip, entry.volume, loop, false);
}

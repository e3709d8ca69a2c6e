/*
 * Stands in for a sound device by logging each start in played_ and tracking the latest state of
 * each voice in voices_. Stopped voices keep their entry, so State can still report them, and
 * Clear empties only the log.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/time/Time.h"

namespace engine {

VoiceId HeadlessAudioBackend::Play(const AudioClip& clip, const VoiceParams& params) {
    // Ids count up from 1, since 0 is reserved for no voice.
    VoiceId id = next_++;
    played_.push_back({id, clip.path(), params.volume, params.pitch, params.loop, params.oneShot,
                       static_cast<double>(Time::unscaledTime())});
    voices_[id] = VoiceState{true, false, params.volume};
    return id;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void HeadlessAudioBackend::SetPaused(VoiceId voice, bool paused) {
    // Once a voice is stopped, later pause and volume calls leave its last state untouched.
    if (auto it = voices_.find(voice); it != voices_.end() && it->second.playing) it->second.paused = paused;
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end() && it->second.playing) it->second.volume = volume;
}

HeadlessAudioBackend::VoiceState HeadlessAudioBackend::State(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? VoiceState{false, false, 0} : it->second;
}

int HeadlessAudioBackend::AudibleCount() const {
    int n = 0;
    // Volume is not looked at, so a muted voice still counts.
    for (auto& [id, v] : voices_)
        if (v.playing && !v.paused) ++n;
    return n;
}

}  // namespace engine

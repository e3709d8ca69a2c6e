/*
 * Keeps two flags: isMuted says whether the channel is silent, IsMuffle whether an ad made it so.
 * The four switches change the flags first and then call Apply, which reads isMuted to choose the
 * log line, the event and the volume.
 */
#include "services/audio/AudioChannel.h"

#include "platform/core/Log.h"

void AudioChannel::Mute() {
    // The player's own switch-off outranks an ad's muffle: the ad's end must not undo it.
    isMuted = true;
    IsMuffle = false;
    Apply();
}

void AudioChannel::Unmute() {
    isMuted = false;
    Apply();
}

void AudioChannel::Muffle() {
    if (isMuted || IsMuffle) return;
    engine::Log::Debug(lines_.muffled);
    IsMuffle = true;
    isMuted = true;
    Apply();
}

void AudioChannel::UnMuffle() {
    if (!(isMuted && IsMuffle)) return;
    engine::Log::Debug(lines_.unmuffled);
    IsMuffle = false;
    isMuted = false;
    Apply();
}

void AudioChannel::Apply() {
    engine::Log::Debug(isMuted ? lines_.off : lines_.on);
    if (announces_) (isMuted ? onAudioSourceMuted : onAudioSourceUnmuted).Invoke();
    // Without a source the flags, the log line and the event still take effect.
    if (auto* s = Source()) s->volume = isMuted ? 0.0f : 1.0f;
}

// The engine's sounds through the page's Web Audio (crossroads-page.js): the page decodes each
// clip's file once and starts its audio context on the first touch, as browsers require.
#pragma once

#include "platform/audio/IAudioBackend.h"

namespace crossroads::web {

class WebAudioBackend : public engine::IAudioBackend {
public:
    engine::VoiceId Play(const engine::AudioClip& clip, const engine::VoiceParams& params) override;
    void Stop(engine::VoiceId voice) override;
    void SetPaused(engine::VoiceId voice, bool paused) override;
    void SetVolume(engine::VoiceId voice, float volume) override;

private:
    engine::VoiceId next_ = 1;
};

}  // namespace crossroads::web

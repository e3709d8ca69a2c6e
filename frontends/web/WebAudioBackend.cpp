/*
 * Passes each sound call on to the page's script, with the voice number as the link between the
 * two sides: Play hands out a new number and the other calls send it back.
 */
#include "WebAudioBackend.h"

#include <emscripten.h>

#include "platform/audio/AudioClip.h"

// clang-format off
EM_JS(void, cr_audio_play, (int voice, const char* file, float volume, float pitch, int loop), {
    CrossroadsPage.audio.play(voice, UTF8ToString(file), volume, pitch, loop != 0);
});
EM_JS(void, cr_audio_stop, (int voice), { CrossroadsPage.audio.stop(voice); });
EM_JS(void, cr_audio_pause, (int voice, int paused), { CrossroadsPage.audio.pause(voice, paused != 0); });
EM_JS(void, cr_audio_volume, (int voice, float volume), { CrossroadsPage.audio.volume(voice, volume); });
// clang-format on

namespace crossroads::web {

engine::VoiceId WebAudioBackend::Play(const engine::AudioClip& clip, const engine::VoiceParams& params) {
    // A clip without a file is not sent to the page and uses up no number; numbering starts at 1,
    // so 0 is not the first voice.
    if (clip.filePath().empty()) return 0;
    engine::VoiceId voice = next_++;
    // UTF8ToString makes its own copy of the path, so the pointer is needed only during the call.
    cr_audio_play(static_cast<int>(voice), clip.filePath().c_str(), params.volume, params.pitch, params.loop ? 1 : 0);
    return voice;
}

void WebAudioBackend::Stop(engine::VoiceId voice) { cr_audio_stop(static_cast<int>(voice)); }
void WebAudioBackend::SetPaused(engine::VoiceId voice, bool paused) { cr_audio_pause(static_cast<int>(voice), paused ? 1 : 0); }
void WebAudioBackend::SetVolume(engine::VoiceId voice, float volume) { cr_audio_volume(static_cast<int>(voice), volume); }

}  // namespace crossroads::web

/*
 * Plays clips on a fixed set of mixer channels and hands out voice ids instead of channel numbers.
 * Play loads a clip's chunk through a cache, starts it on a free channel and records the id as
 * that channel's owner. Later calls look the channel up by id, so an id whose sound has ended or
 * whose channel was reused does nothing.
 */
#include "MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace crossroads::desktop {
namespace {

// A failed open gives back its subsystem start, so a second attempt initialises audio afresh and
// can pick another driver.
bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (!OpenDevice()) {
        // No sound card (a server, a container): the dummy driver keeps sounds timed and silent.
        engine::Log::Warning(std::string("no sound device (") + Mix_GetError() + "); playing silently");
        // The hint is read when audio initialises, so it must be set before the retry.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenDevice()) {
            engine::Log::Error(std::string("cannot open even the silent audio driver: ") + Mix_GetError());
            return nullptr;
        }
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    Mix_AllocateChannels(kChannels);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels stop before their chunks are freed, and chunks are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const engine::AudioClip& clip) {
    const std::string key = clip.filePath().string();
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    ++decodes_;
    Mix_Chunk* chunk = key.empty() ? nullptr : Mix_LoadWAV(key.c_str());
    if (!chunk && !key.empty()) engine::Log::Warning("cannot load the sound " + key + ": " + Mix_GetError());
    // Failures are stored as null too, so a broken file is tried and warned about once.
    chunks_.emplace(key, chunk);
    return chunk;
}

engine::VoiceId MixerAudioBackend::Play(const engine::AudioClip& clip, const engine::VoiceParams& params) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    // With every channel busy this yields -1, and the new sound is dropped with id 0.
    int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    // A channel keeps its volume from the sound before, so each play sets it anew.
    Mix_Volume(channel, MixVolume(params.volume));
    engine::VoiceId id = next_++;
    // Zero means no voice, so the counter skips it on wrapping.
    if (next_ == 0) next_ = 1;
    owner_[static_cast<std::size_t>(channel)] = id;
    return id;
}

// Owners stay recorded after a sound ends by itself, hence the Mix_Playing test; it also counts
// paused channels, so a paused voice can be resumed.
int MixerAudioBackend::ChannelOf(engine::VoiceId voice) const {
    if (voice == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (owner_[static_cast<std::size_t>(c)] == voice && Mix_Playing(c)) return c;
    return -1;
}

void MixerAudioBackend::Stop(engine::VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    owner_[static_cast<std::size_t>(channel)] = 0;
}

void MixerAudioBackend::SetPaused(engine::VoiceId voice, bool paused) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void MixerAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace crossroads::desktop

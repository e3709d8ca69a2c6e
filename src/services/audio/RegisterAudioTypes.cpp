/*
 * Makes the music and sound channels known to the given registry by name.
 */
#include "services/audio/RegisterAudioTypes.h"

#include "services/audio/AudioChannels.h"

void RegisterAudioTypes(engine::ComponentRegistry& registry) {
    registry.Register<MusicAudioSystem>("MusicAudioSystem");
    registry.Register<SoundAudioSystem>("SoundAudioSystem");
}

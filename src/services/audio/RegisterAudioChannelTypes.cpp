/*
 * Enters both channel classes in the registry, each under its own class name.
 */
#include "services/audio/RegisterAudioChannelTypes.h"

#include "services/audio/AudioChannels.h"

void RegisterAudioChannelTypes(engine::ComponentRegistry& registry) {
    registry.Register<MusicAudioSystem>("MusicAudioSystem");
    registry.Register<SoundAudioSystem>("SoundAudioSystem");
}

/*
 * Ties each name to its component class; changing a string here breaks scene files that use it.
 */
#include "meta/audio/RegisterLevelAudioTypes.h"

#include "meta/audio/AudioSourceLevelDisabler.h"
#include "meta/audio/BGSoundStartPlayeer.h"

void RegisterLevelAudioTypes(engine::ComponentRegistry& registry) {
    registry.Register<AudioSourceLevelDisabler>("AudioSourceLevelDisabler");
    registry.Register<BGSoundStartPlayeer>("BGSoundStartPlayeer");
}

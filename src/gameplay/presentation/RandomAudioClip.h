// One entry of a random sound: the clip, its volume and its weight in the pick.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Fields.h"

struct RandomAudioClip {
    float playChance = 1.0f;  // every entry weighs the same
    std::shared_ptr<engine::AudioClip> audioClip;
    float volume = 1.0f;

    float returnChance() const { return playChance; }

    static void Describe(engine::Fields<RandomAudioClip>& f) {
        f("audioClip", &RandomAudioClip::audioClip);
        f("volume", &RandomAudioClip::volume);
    }
};

// The entry drawn on the game's shared generator with the chance of its weight; the first entry
// when no weight counts; -1 for an empty list.
int PickRandomAudioClip(const std::vector<RandomAudioClip>& clips);

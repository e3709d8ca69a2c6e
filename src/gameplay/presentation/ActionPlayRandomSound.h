// One of several sound effects, drawn by weight on the game's shared generator, when the
// action's timer runs out or when it is stopped.
#pragma once

#include <vector>

#include "gameplay/presentation/RandomAudioClip.h"
#include "gameplay/presentation/SoundActionBase.h"

class ActionPlayRandomSound : public SoundActionBase {
public:
    std::vector<RandomAudioClip> randomAudioClips;

    static void Describe(engine::Fields<ActionPlayRandomSound>& f) {
        f.Inherit<ActionBase>();
        f("randomAudioClips", &ActionPlayRandomSound::randomAudioClips);
    }

protected:
    void PlayAction() override {}
    void StopAction() override;
};

/*
 * Draws an index from a clip list by weight, gathering the chances in list order so the result
 * indexes the list.
 */
#include "gameplay/presentation/RandomAudioClip.h"

#include "framework/Utils/ListExtensions.h"

int PickRandomAudioClip(const std::vector<RandomAudioClip>& clips) {
    if (clips.empty()) return -1;
    std::vector<float> weights;
    weights.reserve(clips.size());
    for (const auto& clip : clips) weights.push_back(clip.returnChance());
    int picked = Framework::Utils::WeightedIndex(weights);
    return picked < 0 ? 0 : picked;
}


// Small list helpers on the game's shared generator.
#pragma once

#include <utility>
#include <vector>

#include "framework/Utils/Random.h"

namespace Framework::Utils {

template <class T>
void Shuffle(std::vector<T>& list) {
    for (std::size_t i = list.size(); i > 1; --i) {
        std::size_t j = static_cast<std::size_t>(Random::Range(0, static_cast<int>(i)));
        std::swap(list[i - 1], list[j]);
    }
}

// nullptr for an empty list.
template <class T>
const T* RandomElement(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// The index drawn with probability weight / sum of weights; weights at or below 0 never win.
// -1 when no weight is positive.
int WeightedIndex(const std::vector<float>& weights);

}  // namespace Framework::Utils

/*
 * Draws an index by weight in two passes: one sums the positive weights, the other walks them
 * until the pick falls inside one.
 */
#include "framework/Utils/ListExtensions.h"

namespace Framework::Utils {

int WeightedIndex(const std::vector<float>& weights) {
    double total = 0;
    for (float w : weights)
        if (w > 0) total += w;
    if (total <= 0) return -1;
    // For weights 1, 0, 3 a draw of 0.5 makes pick 2: index 0 takes off 1, then index 2 wins
    // because 1 < 3.
    double pick = Random::Value() * total;
    int last = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        last = static_cast<int>(i);
        if (pick < weights[i]) return last;
        pick -= weights[i];
    }
    return last;  // rounding left a sliver past the end
}

}  // namespace Framework::Utils

/*
 * Joins two random draws into one odd 64-bit factor that the whole process shares.
 */
#include "platform/scene/IdTable.h"

#include <random>

namespace engine::detail {

std::uint64_t IdFactor() {
    // Threads racing on the first call wait here for a single draw.
    static const std::uint64_t factor = [] {
        std::random_device source;
        return (static_cast<std::uint64_t>(source()) << 32 | source()) | 1;
    }();
    return factor;
}

}  // namespace engine::detail

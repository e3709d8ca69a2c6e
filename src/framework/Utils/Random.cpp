#include "framework/Utils/Random.h"

namespace Framework::Utils {
namespace {
std::uint32_t seedInUse = 0;
}

std::mt19937& Random::Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

void Random::Seed(std::uint32_t seed) {
    seedInUse = seed != 0 ? seed : std::random_device{}();
    Generator().seed(seedInUse);
}

std::uint32_t Random::CurrentSeed() { return seedInUse; }

// The mappings below are written out rather than taken from the standard distributions, whose
// results differ between library versions: a seed must give the same game everywhere.
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t draw = (static_cast<std::uint64_t>(Generator()()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

float Random::Value() { return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    float t = static_cast<float>(Generator()() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

}  // namespace Framework::Utils

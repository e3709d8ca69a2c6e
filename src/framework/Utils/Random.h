// The game's shared pseudo-random generator. Seeded from the build setting randomSeed when it is
// not 0, so that runs (and scenario tests) repeat exactly; otherwise from the system's entropy.
#pragma once

#include <cstdint>
#include <random>

namespace Framework::Utils {

class Random {
public:
    // 0 draws a seed from the system.
    static void Seed(std::uint32_t seed);
    static std::uint32_t CurrentSeed();

    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1).
    static float Value();
    // True with probability p.
    static bool Chance(float p) { return Value() < p; }

private:
    static std::mt19937& Generator();
};

}  // namespace Framework::Utils

// The easing formulas themselves, inline so that the tween update can evaluate the curve of a
// tween in its own loop instead of calling out for it; EaseValue gives the same values.
#pragma once

#include <cmath>

#include "platform/tween/Ease.h"

namespace engine::ease_curve {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kHalfPi = kPiF / 2;
constexpr float kTwoPi = kPiF * 2;

// Four parabolas joined end to end. As n equals d * d, the first reaches exactly 1 at t = 1 / d;
// the later ones dip to 0.75, 0.9375 and 0.984375 and come back to 1.
inline float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitudes below 1 would not reach the end value; the curve then keeps amplitude 1.
inline void ElasticShape(float& amplitude, float period, float& shift) {
    // NaN needs its own test, since NaN < 1 is false.
    if (std::isnan(amplitude) || amplitude < 1) {
        amplitude = 1;
        shift = period / 4;
    } else {
        // Makes the sine start at -1 / amplitude, so OutElastic at t = 0 gives amplitude * (-1 /
        // amplitude) + 1 = 0 and does not jump. For amplitude 1 this is the quarter period used
        // above.
        shift = period / kTwoPi * std::asin(1 / amplitude);
    }
}

// Needs n of at least 1; n = 3 multiplies twice, giving t * t * t.
inline float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// With the curve's own shape (`amount` NaN, `period` 0) given as constants the shape's set-up
// folds away where this is inlined.
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t, float amount = kEaseDefault, float period = 0) {
    // Fixes both ends exactly, as some formulas miss them: InExpo at 0 would give 2^-10, about
    // 0.001. Progress outside 0..1 is clamped, though back and elastic results may still leave
    // that range in between.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Used by the back curves; the elastic ones read amount themselves, because their NaN means
    // amplitude 1.
    float s = std::isnan(amount) ? kDefaultBackOvershoot : amount;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPiF * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // Each half is the In curve at double speed and half height, the second one turned round:
        // 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - Pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic: return Pow(t, 3);
        case Ease::OutCubic: return 1 - Pow(1 - t, 3);
        case Ease::InOutCubic: return t < 0.5f ? 4 * Pow(t, 3) : 1 - Pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart: return Pow(t, 4);
        case Ease::OutQuart: return 1 - Pow(1 - t, 4);
        case Ease::InOutQuart: return t < 0.5f ? 8 * Pow(t, 4) : 1 - Pow(-2 * t + 2, 4) / 2;
        case Ease::InQuint: return Pow(t, 5);
        case Ease::OutQuint: return 1 - Pow(1 - t, 5);
        case Ease::InOutQuint: return t < 0.5f ? 16 * Pow(t, 5) : 1 - Pow(-2 * t + 2, 5) / 2;
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InElastic: {
            float p = period > 0 ? period : 0.3f, a = amount, shift;
            ElasticShape(a, p, shift);
            float u = t - 1;
            // Here u runs from -1 to 0, so the swing grows towards the end, where the sine is -1 /
            // a and the result arrives at 1.
            return -(a * std::exp2(10 * u) * std::sin((u - shift) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float p = period > 0 ? period : 0.3f, a = amount, shift;
            ElasticShape(a, p, shift);
            return a * std::exp2(-10 * t) * std::sin((t - shift) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            float p = period > 0 ? period : 0.45f, a = amount, shift;
            ElasticShape(a, p, shift);
            float u = 2 * t - 1;
            // Both halves meet at 0.5 when u = 0: this one gives -0.5 * a * (-1 / a), the next 0.5
            // * a * (-1 / a) + 1.
            if (u < 0) return -0.5f * a * std::exp2(10 * u) * std::sin((u - shift) * kTwoPi / p);
            return a * std::exp2(-10 * u) * std::sin((u - shift) * kTwoPi / p) * 0.5f + 1;
        }
        // Falls below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
        // OutBack mirrors it at about 1.088.
        case Ease::InBack: return (s + 1) * Pow(t, 3) - s * t * t;
        case Ease::OutBack: return 1 + (s + 1) * Pow(t - 1, 3) + s * Pow(t - 1, 2);
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            return t < 0.5f ? (Pow(2 * t, 2) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (Pow(2 * t - 2, 2) * ((s2 + 1) * (2 * t - 2) + s2) + 2) / 2;
        }
        // OutBounce run backwards and upside down. InOutBounce squeezes both into halves: t = 0.25
        // takes OutBounce(0.5) = 0.765625 and gives about 0.117.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached by a value outside the enum, which is then treated as linear.
    return t;
}

}  // namespace engine::ease_curve

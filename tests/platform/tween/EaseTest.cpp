/*
 * Checks EaseValue against separate double-precision formulas and against the shapes that its
 * overshoot, amplitude and period settings give. A table pairs each tested curve with its formula,
 * and one parameterised test runs per row, pinning both ends and comparing 99 points between them.
 * The overshoot tests scan a curve with two helpers, one returning its highest or lowest value and
 * one counting how often it passes 1, and compare those figures between settings. The tests share
 * constants and no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

// The published reference forms of each curve, in double precision.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * M_PI / 3, c5 = 2 * M_PI / 4.5;
// Four arcs of the same parabola that meet at height 1. Because n1 is d1 squared, the first arc
// reaches 1 at x = 1 / d1, where the second gives 0.25 + 0.75 = 1 as well. Later arcs are
// narrower, so their offsets rise to 0.9375 and 0.984375 to keep the joins at 1. Changing one
// constant alone would tear the curve at a join.
double OutBounce(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

struct CurveCase {
    // Ends up in the GoogleTest test name, so it must be unique among the rows and free of spaces
    // and punctuation.
    const char* name;
    Ease ease;
    std::function<double(double)> reference;
};

const CurveCase kCurves[] = {
    {"Linear", Ease::Linear, [](double x) { return x; }},
    {"InSine", Ease::InSine, [](double x) { return 1 - std::cos(x * M_PI / 2); }},
    {"OutSine", Ease::OutSine, [](double x) { return std::sin(x * M_PI / 2); }},
    {"InOutSine", Ease::InOutSine, [](double x) { return -(std::cos(M_PI * x) - 1) / 2; }},
    {"InQuad", Ease::InQuad, [](double x) { return x * x; }},
    {"OutQuad", Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
    {"InOutQuad", Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {"InCubic", Ease::InCubic, [](double x) { return x * x * x; }},
    {"OutCubic", Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
    {"InOutCubic", Ease::InOutCubic, [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {"InQuart", Ease::InQuart, [](double x) { return std::pow(x, 4); }},
    {"OutQuart", Ease::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
    {"InOutQuart", Ease::InOutQuart, [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {"InQuint", Ease::InQuint, [](double x) { return std::pow(x, 5); }},
    {"OutQuint", Ease::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
    {"InOutQuint", Ease::InOutQuint, [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {"InExpo", Ease::InExpo, [](double x) { return std::pow(2, 10 * x - 10); }},
    {"OutExpo", Ease::OutExpo, [](double x) { return 1 - std::pow(2, -10 * x); }},
    {"InOutExpo", Ease::InOutExpo,
     [](double x) { return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2; }},
    {"InCirc", Ease::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {"OutCirc", Ease::OutCirc, [](double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }},
    {"InOutCirc", Ease::InOutCirc,
     [](double x) {
         return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {"InElastic", Ease::InElastic, [](double x) { return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4); }},
    {"OutElastic", Ease::OutElastic, [](double x) { return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1; }},
    {"InOutElastic", Ease::InOutElastic,
     [](double x) {
         // The halves meet at 0.5: there the sine's argument is -1.125 * c5 = -pi / 2, so the left
         // form gives 1 / 2 and the right one -1 / 2 + 1. One swing takes 4.5 / 20 = 0.225 of the
         // range, against 3 / 10 = 0.3 in the one-sided elastic rows.
         return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    {"InBack", Ease::InBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {"OutBack", Ease::OutBack, [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {"InOutBack", Ease::InOutBack,
     [](double x) {
         // Each half is drawn at half height, which would halve the pull of c1 as well; the larger
         // c2 brings it back to about 0.1 past each end.
         return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {"InBounce", Ease::InBounce, [](double x) { return 1 - OutBounce(1 - x); }},
    {"OutBounce", Ease::OutBounce, [](double x) { return OutBounce(x); }},
    {"InOutBounce", Ease::InOutBounce,
     [](double x) { return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2; }},
};

class EaseCurve : public ::testing::TestWithParam<CurveCase> {};

// Every curve follows its reference form inside the range and lands exactly on 0 and 1.
TEST_P(EaseCurve, MatchesTheReferenceFormWithExactEnds) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f) << "progress before the start clamps";
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f) << "progress after the end clamps";
    // The ends stay out of this loop because some reference forms miss them: InExpo gives 2^-10,
    // about 0.001, at x = 0, far more than the tolerance.
    for (int i = 1; i < 100; ++i) {
        double x = i / 100.0;
        EXPECT_NEAR(EaseValue(c.ease, static_cast<float>(x)), c.reference(x), 2e-5) << "at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EaseCurve, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

// Fails when a curve is added to the enum without a row here. The one value left out of the count
// stands for Ease::Unset, which has no formula; the 31 rows need a kEaseCount of 32.
TEST(EaseCurve, EveryCurveIsListed) { EXPECT_EQ(std::size(kCurves), static_cast<std::size_t>(engine::kEaseCount - 1)); }

// Samples 1001 evenly spaced points, both ends included, so the maximum of a curve that ends on 1
// is at least 1.
float Extreme(Ease ease, bool maximum, float amount = engine::kEaseDefault, float period = 0) {
    float best = maximum ? -1e9f : 1e9f;
    for (int i = 0; i <= 1000; ++i) {
        float v = EaseValue(ease, i / 1000.0f, amount, period);
        best = maximum ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

// Back curves pull past their ends by the overshoot; 0 removes the overshoot altogether.
TEST(EaseOvershoot, BackOvershootGrowsWithItsSetting) {
    EXPECT_NEAR(Extreme(Ease::OutBack, true), 1.1f, 0.005f);  // the classic 10 % of the default
    // InBack is OutBack turned about the middle, 1 - OutBack(1 - x), so a peak of 1.1 becomes a
    // dip of -0.1.
    EXPECT_NEAR(Extreme(Ease::InBack, false), -0.1f, 0.005f);
    EXPECT_GT(Extreme(Ease::OutBack, true, 3.0f), Extreme(Ease::OutBack, true));
    // Without overshoot the reference form shrinks to 1 + (x - 1)^3, which climbs to 1 and does
    // not pass it.
    EXPECT_LE(Extreme(Ease::OutBack, true, 0.0f), 1.0f);
    EXPECT_GE(Extreme(Ease::InBack, false, 0.0f), 0.0f);
    EXPECT_LT(Extreme(Ease::InOutBack, false), 0.0f);
    EXPECT_GT(Extreme(Ease::InOutBack, true), 1.0f);
}

// Counts the sign changes of the curve minus 1. Sampling stops at 0.999, since the exact 1 at the
// end would add a crossing whenever the curve arrives from above.
int Crossings(Ease ease, float amount, float period) {
    int count = 0;
    float prev = EaseValue(ease, 0.001f, amount, period) - 1;
    for (int i = 2; i < 1000; ++i) {
        float v = EaseValue(ease, i / 1000.0f, amount, period) - 1;
        if ((v > 0) != (prev > 0)) ++count;
        prev = v;
    }
    return count;
}

// Elastic curves swing beyond the end; a larger amplitude swings further, a shorter period
// swings more often.
TEST(EaseOvershoot, ElasticAmplitudeAndPeriodShapeTheSwing) {
    // By the reference form the sine peaks at x = 0.15, where the curve stands at 1 + 2^-1.5,
    // about 1.35.
    EXPECT_GT(Extreme(Ease::OutElastic, true), 1.3f);
    EXPECT_LT(Extreme(Ease::InElastic, false), -0.3f);
    EXPECT_GT(Extreme(Ease::OutElastic, true, 2.0f), Extreme(Ease::OutElastic, true) + 0.2f);
    // The sine passes zero every half period, so 0.1 gives about three times the crossings of 0.3.
    EXPECT_GT(Crossings(Ease::OutElastic, 1, 0.1f), Crossings(Ease::OutElastic, 1, 0.3f));
    // Amplitudes below 1 cannot reach the end value, so the curve keeps amplitude 1.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutElastic, 0.3f, 0.5f), EaseValue(Ease::OutElastic, 0.3f));
}

}  // namespace

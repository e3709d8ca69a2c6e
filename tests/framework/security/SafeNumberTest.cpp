// Masked numbers: exact round trips, wrapping arithmetic, division by zero and comparisons.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "framework/Common/Exceptions.h"
#include "framework/Security/SafeFloat.h"
#include "framework/Security/SafeInt.h"

using Framework::Security::SafeFloat;
using Framework::Security::SafeInt;

namespace {

// Checks that SafeInt and SafeFloat behave like plain numbers although they are stored masked. A
// SafeInt keeps its number plus a random offset, and the tests look at both the decoded result and
// the raw fields. Integer arithmetic must wrap at 32 bits and refuse a zero divisor, while float
// equality tolerates a small difference that float ordering is not given here. Since offsets are
// random, the tests check ranges and relations, not fixed masked values.
class SafeIntValue : public ::testing::TestWithParam<int> {};

TEST_P(SafeIntValue, ComesBackUnchangedAndIsMasked) {
    SafeInt masked(GetParam());
    EXPECT_EQ(masked.GetValue(), GetParam());
    EXPECT_EQ(masked.ToString(), std::to_string(GetParam()));
    // The offset lies in -1000 to 999, both ends included.
    EXPECT_GE(masked.offset, -1000);
    EXPECT_LE(masked.offset, 999);
    // The sum is taken in unsigned arithmetic because signed overflow is undefined. With the
    // largest int and an offset of 5 it wraps to the smallest int plus 4, and taking the offset
    // off again restores the number.
    EXPECT_EQ(masked.value, static_cast<int>(static_cast<unsigned>(GetParam()) + static_cast<unsigned>(masked.offset)));
}

INSTANTIATE_TEST_SUITE_P(Extremes, SafeIntValue,
                         ::testing::Values(0, 1, -1, 999, -1000, std::numeric_limits<int>::max(),
                                           std::numeric_limits<int>::min()));

TEST(SafeInt, OffsetsAreDrawnAnewForEveryInstance) {
    std::set<int> offsets;
    for (int i = 0; i < 200; ++i) offsets.insert(SafeInt(5).offset);
    // Repeats are expected among 200 draws from 2000 possible offsets, so the bound is far below
    // 200 and still rules out a constant or rarely changing offset.
    EXPECT_GT(offsets.size(), 50u);
}

TEST(SafeInt, ZeroFilledReadsAsZeroAndEqualsZero) {
    SafeInt zeroFilled;
    EXPECT_EQ(zeroFilled.GetValue(), 0);
    // The two sides normally carry different offsets, so equality has to compare decoded values,
    // not stored fields.
    EXPECT_TRUE(zeroFilled == SafeInt(0));
    SafeInt disposed(77);
    // Dispose clears the offset along with the value; clearing just one of them would make the
    // number decode to something other than zero.
    disposed.Dispose();
    EXPECT_EQ(disposed.offset, 0);
    EXPECT_EQ(disposed.value, 0);
    EXPECT_EQ(disposed.GetValue(), 0);
}

struct ArithmeticCase {
    std::string name;
    int a, b;
    char op;
    int expected;
};

class SafeIntArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(SafeIntArithmetic, WorksOnTheRealValuesAndWraps) {
    const auto& c = GetParam();
    // The result starts as a default SafeInt, so an operator character missing from the switch
    // would leave it at 0.
    SafeInt a(c.a), b(c.b), r;
    switch (c.op) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*': r = a * b; break;
        case '/': r = a / b; break;
        case '%': r = a % b; break;
    }
    EXPECT_EQ(r.GetValue(), c.expected);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The wrapping cases keep the low 32 bits: 65536 * 65536 is 2^32, which leaves 0, and the smallest
// int divided by -1 is 2^31, which wraps back to the smallest int. Division truncates toward zero,
// so -7 / 2 is -3 and the remainder is -1, since -3 * 2 - 1 = -7.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeIntArithmetic,
    ::testing::Values(ArithmeticCase{"Add", 40, 2, '+', 42}, ArithmeticCase{"AddWraps", kMax, 1, '+', kMin},
                      ArithmeticCase{"SubWraps", kMin, 1, '-', kMax}, ArithmeticCase{"Mul", -6, 7, '*', -42},
                      ArithmeticCase{"MulWraps", 65536, 65536, '*', 0},
                      ArithmeticCase{"DivTruncatesTowardZero", -7, 2, '/', -3},
                      ArithmeticCase{"RemSignOfDividend", -7, 2, '%', -1}, ArithmeticCase{"Rem", 7, -2, '%', 1},
                      ArithmeticCase{"MinOverMinusOneWraps", kMin, -1, '/', kMin},
                      ArithmeticCase{"MinRemMinusOne", kMin, -1, '%', 0}),
    [](const auto& info) { return info.param.name; });

TEST(SafeInt, DivisionAndRemainderByZeroFail) {
    EXPECT_THROW(SafeInt(5) / SafeInt(0), Framework::Common::DivideByZeroException);
    EXPECT_THROW(SafeInt(5) % SafeInt(0), Framework::Common::DivideByZeroException);
    // A default-constructed divisor counts as zero too, though it never went through masking.
    EXPECT_THROW(SafeInt(5) / SafeInt(), Framework::Common::DivideByZeroException);
}

TEST(SafeNumbers, OrderComparisonsAreExactForBoth) {
    EXPECT_TRUE(SafeInt(7) > SafeInt(3));
    EXPECT_FALSE(SafeInt(3) > SafeInt(7));
    EXPECT_TRUE(SafeInt(3) <= SafeInt(3));
    EXPECT_TRUE(SafeInt(3) != SafeInt(4));
    EXPECT_TRUE(SafeFloat(7) > SafeFloat(3));
    EXPECT_FALSE(SafeFloat(3) > SafeFloat(7));
    EXPECT_TRUE(SafeFloat(3) >= SafeFloat(3));
}

struct FloatEqualityCase {
    std::string name;
    float a, b;
    // Both results are spelled out because == and != are separate operators and could disagree.
    bool equal, notEqual;
};

class SafeFloatEquality : public ::testing::TestWithParam<FloatEqualityCase> {};

// 0.5 and 0.505 differ by 0.005 and count as equal; 0.5 and 0.52 differ by 0.02 and do not. A
// difference of exactly 0.01 is left out, as float rounding would decide it.
TEST_P(SafeFloatEquality, IsWithinOneHundredth) {
    const auto& c = GetParam();
    EXPECT_EQ(SafeFloat(c.a) == SafeFloat(c.b), c.equal);
    EXPECT_EQ(SafeFloat(c.a) != SafeFloat(c.b), c.notEqual);
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeFloatEquality,
                         ::testing::Values(FloatEqualityCase{"HalfAndAlmostHalf", 0.5f, 0.505f, true, false},
                                           FloatEqualityCase{"TwoHundredthsApart", 0.5f, 0.52f, false, true},
                                           FloatEqualityCase{"Same", 12.25f, 12.25f, true, false},
                                           FloatEqualityCase{"Far", -3, 3, false, true}),
                         [](const auto& info) { return info.param.name; });

TEST(SafeFloat, ArithmeticAndRemainderWithTheSignOfTheDividend) {
    EXPECT_NEAR((SafeFloat(1.5f) + SafeFloat(2.25f)).GetValue(), 3.75f, 1e-3);
    // The quotient -3.75 is cut to -3, which leaves -7.5 + 6 = -1.5; the sign of the divisor plays
    // no part.
    EXPECT_NEAR((SafeFloat(-7.5f) % SafeFloat(2)).GetValue(), -1.5f, 1e-3);
    EXPECT_NEAR((SafeFloat(7.5f) % SafeFloat(-2)).GetValue(), 1.5f, 1e-3);
    EXPECT_EQ(SafeFloat().GetValue(), 0.0f);
    // Halves survive the masking exactly; other fractions may move by float precision.
    EXPECT_EQ(SafeFloat(2.5f).ToString(), "2.5");
    EXPECT_NEAR(SafeFloat(0.1f).GetValue(), 0.1f, 1e-4);
}

}  // namespace

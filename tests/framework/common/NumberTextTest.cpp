// Number texts against the .NET runtime's own outputs (text-formats.json).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/Common/Exceptions.h"
#include "framework/Common/NumberText.h"

using namespace Framework::Common;

namespace {

// The data stays raw JSON because the integer and the float suites read different members from it.
struct Vector {
    std::string name;
    nlohmann::json data;
};

// Takes the cases of one member of the vector file. The name is the member plus a running index,
// which gtest needs to be unique within a suite.
std::vector<Vector> Load(const char* member) {
    std::ifstream in(std::string(CROSSROADS_VECTORS_DIR) + "/text-formats.json");
    auto all = nlohmann::json::parse(in);
    std::vector<Vector> cases;
    int i = 0;
    for (const auto& v : all[member]) {
        // A null text has no counterpart in C++: every text we parse exists.
        if (v.contains("text") && v["text"].is_null()) continue;
        // The index advances only for cases that are kept, so a skipped null leaves no gap and the
        // names need not match positions in the file.
        cases.push_back({std::string(member) + std::to_string(i++), v});
    }
    return cases;
}

// Floats travel as the hexadecimal text of their bits, which keeps values that a decimal text
// could round. Comparing bits also lets a NaN equal itself and tells -0 from 0, neither of which
// float equality does.
float FromBits(const std::string& hex) { return std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16))); }
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class IntParseVector : public ::testing::TestWithParam<Vector> {};

TEST_P(IntParseVector, AcceptsAndRefusesAsTheRuntimeDoes) {
    const auto& v = GetParam().data;
    std::string text = v["text"];
    // An accepted text must give the same value through both parsers. A refused one is tried on
    // ParseInt alone, because a text too big for an int, such as 2147483648, can still be a good
    // 64-bit number.
    if (v["ok"].get<bool>()) {
        EXPECT_EQ(ParseInt(text), v["value"].get<int>()) << v["codePoints"];
        EXPECT_EQ(ParseLong(text), v["value"].get<std::int64_t>()) << v["codePoints"];
    } else if (v["exception"] == "System.OverflowException")
        EXPECT_THROW(ParseInt(text), OverflowException) << v["codePoints"];
    else
        EXPECT_THROW(ParseInt(text), FormatException) << v["codePoints"];
}

INSTANTIATE_TEST_SUITE_P(Net, IntParseVector, ::testing::ValuesIn(Load("intParse")),
                         [](const auto& info) { return info.param.name; });

class FloatFormatVector : public ::testing::TestWithParam<Vector> {};

TEST_P(FloatFormatVector, DefaultTextAndParseBackMatchTheRuntime) {
    const auto& v = GetParam().data;
    float value = FromBits(v["bits"]);
    EXPECT_EQ(FormatFloat(value), v["default"].get<std::string>()) << v["source"];
    // One function answers for both the default text and G7, so it writes at most seven
    // significant digits.
    EXPECT_EQ(FormatFloat(value), v["G7"].get<std::string>()) << v["source"];
    float parsed = ParseFloat(v["default"].get<std::string>());
    // Compared with the recorded result of parsing, not with the value we began with, because
    // seven digits can lose bits: the float nearest pi is written 3.141593, and that reads back as
    // the next float up.
    EXPECT_EQ(Bits(parsed), Bits(FromBits(v["parsedDefaultBits"]))) << v["source"];
}

INSTANTIATE_TEST_SUITE_P(Net, FloatFormatVector, ::testing::ValuesIn(Load("floatFormat")),
                         [](const auto& info) { return info.param.name; });

TEST(ParseLong, TakesTheWholeSixtyFourBitRange) {
    EXPECT_EQ(ParseLong("9223372036854775807"), INT64_MAX);
    // The magnitude of the minimum is one above INT64_MAX, so it is valid only with its minus
    // sign, and the same digits without it overflow in the next check.
    EXPECT_EQ(ParseLong("-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(ParseLong("9223372036854775808"), OverflowException);
    // These 23 digits exceed even an unsigned 64-bit number, so overflow has to be noticed while
    // the digits are read.
    EXPECT_THROW(ParseLong("99999999999999999999999"), OverflowException);
    // Trailing letters refuse the whole text; the leading 12 is not returned as a partial result.
    EXPECT_THROW(ParseLong("12abc"), FormatException);
}

// The value is ignored when ok is false.
struct FloatParseCase {
    std::string name;
    std::string text;
    bool ok;
    float value;
};

class FloatParse : public ::testing::TestWithParam<FloatParseCase> {};

TEST_P(FloatParse, ReadsTheFloatStyle) {
    const auto& c = GetParam();
    // Exact equality is fair here, as each finite expected value is exactly representable in a
    // float. Refused texts may throw any exception type.
    if (c.ok) EXPECT_EQ(ParseFloat(c.text), c.value);
    else EXPECT_ANY_THROW(ParseFloat(c.text));
}

// A comma before the point is skipped as a group mark, so "1,000.5" is 1000.5. "1e39" is above the
// largest float, about 3.4e38, and must be refused, not turned into infinity. "1,5e" ends in an
// exponent without digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatParse,
    ::testing::Values(FloatParseCase{"Spaces", "  2.5 ", true, 2.5f}, FloatParseCase{"Plus", "+1e3", true, 1000.0f},
                      FloatParseCase{"Groups", "1,000.5", true, 1000.5f},
                      FloatParseCase{"LeadingPoint", ".5", true, 0.5f},
                      FloatParseCase{"TrailingPoint", "5.", true, 5.0f},
                      FloatParseCase{"NegativeInfinity", "-Infinity", true, -INFINITY},
                      FloatParseCase{"Empty", "", false, 0}, FloatParseCase{"Words", "abc", false, 0},
                      FloatParseCase{"CommaDecimal", "1,5e", false, 0}, FloatParseCase{"TooBig", "1e39", false, 0},
                      FloatParseCase{"TwoPoints", "1.2.3", false, 0}),
    [](const auto& info) { return info.param.name; });

// The number of decimals is an upper limit: trailing zeros are dropped, so -1.5 with two decimals
// stays "-1.5".
struct FixedCase {
    std::string name;
    double value;
    int decimals;
    std::string text;
};

class FormatFixedCase : public ::testing::TestWithParam<FixedCase> {};

// Fifteen significant digits first, then half away from zero: 1.005 is 1.00499999999999989 in
// binary, yet the runtime gives 1.01.
TEST_P(FormatFixedCase, RoundsLikeCustomPatterns) {
    // The last argument is the count of significant digits taken first. 2.675 is stored slightly
    // below itself, but fifteen digits restore 2.67500000000000, and the tie then goes up to 2.68.
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals, 15), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatFixedCase,
                         ::testing::Values(FixedCase{"TieUp", 1.005, 2, "1.01"}, FixedCase{"TieUp2", 2.675, 2, "2.68"},
                                           FixedCase{"CarryToInteger", 999.999, 2, "1000"},
                                           FixedCase{"SmallToZero", 0.004, 2, "0"},
                                           FixedCase{"SmallUp", 0.006, 2, "0.01"},
                                           FixedCase{"Negative", -1.5, 2, "-1.5"},
                                           FixedCase{"NegativeToZero", -0.001, 2, "0"}),
                         [](const auto& info) { return info.param.name; });

TEST(FormatGrouped, PutsCommasBetweenThousands) {
    EXPECT_EQ(FormatGrouped(0), "0");
    EXPECT_EQ(FormatGrouped(999), "999");
    EXPECT_EQ(FormatGrouped(-1000), "-1,000");
    // The minimum has no positive counterpart in 64 bits, so grouping cannot simply negate the
    // number first.
    EXPECT_EQ(FormatGrouped(INT64_MIN), "-9,223,372,036,854,775,808");
}

}  // namespace

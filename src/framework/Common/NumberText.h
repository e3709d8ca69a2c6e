// Number texts as the game has always written and read them (invariant culture), so that values
// stored by earlier builds read back the same.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Framework::Common {

// Integer parse: optional white space around, one optional sign, ASCII digits only; trailing
// U+0000 characters are ignored. FormatException for anything else, OverflowException when out
// of range.
std::int32_t ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);

// Float parse: as above plus a decimal point, "," group separators before it, an exponent,
// "Infinity", "-Infinity" and "NaN". The text is read as a double and then rounded to float.
float ParseFloat(std::string_view text);

// The default float text: up to 7 significant digits, rounded half away from zero, in fixed
// notation for exponents -5 < e < 7 and as d.ddddddE+XX otherwise.
std::string FormatFloat(float value);

// `value` rounded first to `significant` digits and then, half away from zero, to at most
// `maxFraction` decimals, without trailing zeros ("0.##" is FormatFixed(v, 2, 15)).
std::string FormatFixed(double value, int maxFraction, int significant);

// The integer with "," between groups of three digits ("#,0").
std::string FormatGrouped(std::int64_t value);

}  // namespace Framework::Common

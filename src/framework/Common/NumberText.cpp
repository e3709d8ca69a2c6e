/*
 * Converts numbers to text and back. The parsers walk the characters themselves, share
 * OnlyTrailingJunk for the end of the text and report bad input by exception. FormatFloat and
 * FormatFixed first expand the value into decimal digits, round that digit string with RoundAt,
 * trim it and only then lay it out, so ties are decided on decimal digits and not on the binary
 * value.
 */
#include "framework/Common/NumberText.h"

#include <bit>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "framework/Common/Exceptions.h"

namespace Framework::Common {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips trailing white space, then accepts only U+0000 characters up to the end.
bool OnlyTrailingJunk(std::string_view text, std::size_t i) {
    while (i < text.size() && IsWhite(text[i])) ++i;
    while (i < text.size() && text[i] == '\0') ++i;
    // The order matters: white space may come before the U+0000 characters but not after them.
    return i == text.size();
}

template <class T>
T ParseInteger(std::string_view text, const char* typeName) {
    // The range is judged only after the whole text has been checked, so a malformed text throws
    // FormatException even if its digits would also overflow.
    std::size_t i = 0;
    while (i < text.size() && IsWhite(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t firstDigit = i;
    unsigned long long magnitude = 0;
    bool tooBig = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Keeps magnitude * 10 + 9 from wrapping. The loop still runs on after that, to find where
        // the digits end.
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - 9) / 10) tooBig = true;
        else magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (i == firstDigit || !OnlyTrailingJunk(text, i)) throw FormatException();
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further: for Int32 the limit is 2147483647, or 2147483648
    // after a minus sign.
    unsigned long long limit = negative ? static_cast<unsigned long long>(static_cast<U>(std::numeric_limits<T>::max())) + 1
                                        : static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (tooBig || magnitude > limit)
        throw OverflowException(std::string("Value was either too large or too small for an ") + typeName + ".");
    // Negated in the unsigned type because the magnitude of the lowest value does not fit T: for
    // Int32, 0 - 2147483648 wraps to 2147483648, which converts to -2147483648.
    if (negative) return static_cast<T>(static_cast<U>(0) - static_cast<U>(magnitude));
    return static_cast<T>(magnitude);
}

// The exact decimal expansion of a finite double: digits without the point and the power of
// ten of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

Decimal Expand(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    char buffer[400];
    // 767 significant digits would be the worst case; doubles in our range need far fewer, and
    // every digit past the ones we round at only decides ties, which 120 settle for our inputs.
    std::snprintf(buffer, sizeof buffer, "%.120e", std::fabs(value));
    std::string_view text(buffer);
    auto e = text.find('e');
    // The text has the form d.ddd…e+XX, so taking index 0 and then everything from index 2 drops
    // the point: 1234.5 becomes digits 12345000… with exponent 3.
    d.digits.push_back(text[0]);
    d.digits.append(text.substr(2, e - 2));
    d.exponent = std::atoi(buffer + e + 1);
    return d;
}

// Keeps `count` digits (count may be 0 or less: everything rounds to 0 or to one unit), rounding
// half away from zero.
void RoundAt(Decimal& d, int count) {
    // A negative count means the value is below a tenth of the last kept unit, as with 0.0001 at
    // two decimals (count -1), so it can only round to zero.
    if (count < 0) {
        d.digits = "0";
        return;
    }
    if (static_cast<std::size_t>(count) >= d.digits.size()) return;
    // The digits carry no sign, so rounding up here moves the value away from zero. The first
    // dropped digit alone decides.
    bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i)] = '0';
            else {
                ++d.digits[static_cast<std::size_t>(i)];
                break;
            }
        }
        // The carry ran past the first digit: 9.996 kept to 3 digits goes 999, 000, then 1000 with
        // exponent 1. With count 0 there are no digits to walk, and 0.006 at two decimals becomes
        // 1 with exponent -2, which is 0.01.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    if (d.digits.empty()) d.digits = "0";
}

void TrimZeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

bool IsZero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

// Fixed notation of the digits as they stand.
std::string Fixed(const Decimal& d) {
    // Digits 15 give 1500 with exponent 3, 1.5 with exponent 0 and 0.015 with exponent -2.
    std::string text;
    if (d.exponent >= 0) {
        std::size_t intDigits = static_cast<std::size_t>(d.exponent) + 1;
        text = d.digits.substr(0, std::min(intDigits, d.digits.size()));
        if (text.size() < intDigits) text.append(intDigits - text.size(), '0');
        if (d.digits.size() > intDigits) text += "." + d.digits.substr(intDigits);
    } else {
        text = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return text;
}

}  // namespace

std::int32_t ParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text, "Int32"); }
std::int64_t ParseLong(std::string_view text) { return ParseInteger<std::int64_t>(text, "Int64"); }

float ParseFloat(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhite(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    auto rest = text.substr(i);
    auto word = [&](std::string_view name) {
        if (rest.size() < name.size()) return false;
        for (std::size_t k = 0; k < name.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(rest[k])) != std::tolower(static_cast<unsigned char>(name[k])))
                return false;
        // The word must end the text, so "Infinityx" is no match and fails later for lack of
        // digits.
        return OnlyTrailingJunk(rest, name.size());
    };
    if (word("Infinity"))
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    // The runtime's NaN has the sign bit set; keep its bits so stored values compare alike.
    if (!negative && word("NaN")) return std::bit_cast<float>(0xFFC00000u);

    std::string clean = negative ? "-" : "";
    std::size_t digits = 0;
    // Separators are dropped without checking group sizes, so "1,2,34.5" reads as 1234.5, but one
    // before the first digit ends the scan.
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && digits > 0)); ++i)
        if (text[i] != ',') clean += text[i], ++digits;
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        for (; i < text.size() && IsDigit(text[i]); ++i) clean += text[i], ++digits;
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, "." does not.
    if (digits == 0) throw FormatException();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t at = i + 1;
        std::string exponent = "e";
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponent += text[at++];
        std::size_t expDigits = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at) exponent += text[at], ++expDigits;
        // The exponent counts only if it has a digit. Otherwise i stays on the "e" and the check
        // for trailing characters rejects the text, as with "1e+".
        if (expDigits > 0) {
            clean += exponent;
            i = at;
        }
    }
    if (!OnlyTrailingJunk(text, i)) throw FormatException();

    // Created once and kept, so the point is the decimal separator whatever locale the process has
    // set.
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    double value = strtod_l(clean.c_str(), nullptr, c);
    auto single = static_cast<float>(value);
    // The word "Infinity" has returned by now, so an infinite result means the digits were out of
    // range, as with 1e39.
    if (std::isinf(single)) throw OverflowException("Value was either too large or too small for a Single.");
    return single;
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0 and so loses its sign.
    if (value == 0) return "0";
    Decimal d = Expand(static_cast<double>(value));
    // Rounding comes before the choice of notation because a carry can change the exponent. The
    // float nearest 0.00001 expands to 9.9999997…E-06, rounds up to 1.000000 with exponent -5 and
    // prints as 1E-05.
    RoundAt(d, 7);
    TrimZeros(d);
    std::string text = d.negative ? "-" : "";
    if (d.exponent > -5 && d.exponent < 7) return text + Fixed(d);
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

std::string FormatFixed(double value, int maxFraction, int significant) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == 0) return "0";
    Decimal d = Expand(value);
    RoundAt(d, significant);
    // Uses the exponent as the first rounding left it. 2.675 is stored slightly low; 15 digits
    // restore 2.67500000000000, and keeping 0 + 1 + 2 = 3 digits then gives 2.68.
    RoundAt(d, d.exponent + 1 + maxFraction);
    // A value rounded away keeps its old exponent and sign; without this, -0.001 at two decimals
    // would print as -0.000.
    if (IsZero(d)) return "0";
    TrimZeros(d);
    std::string text = Fixed(d);
    return d.negative ? "-" + text : text;
}

std::string FormatGrouped(std::int64_t value) {
    bool negative = value < 0;
    // Subtracting in the unsigned type also gives the right magnitude for the lowest 64-bit value.
    auto magnitude = negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value)
                              : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string text;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A comma goes in where the digits still to come form whole groups: 1234567 gets one with
        // 6 left and one with 3 left.
        if (k > 0 && (digits.size() - k) % 3 == 0) text += ',';
        text += digits[k];
    }
    return negative ? "-" + text : text;
}

}  // namespace Framework::Common

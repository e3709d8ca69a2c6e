#include "framework/Models/KNotation.h"

#include <algorithm>
#include <array>

#include "framework/Common/NumberText.h"

std::string ToKNotation(std::int64_t value) {
    static constexpr std::array<const char*, 9> suffixes = {"", "k", "M", "G", "T", "P", "E", "Z", "Y"};
    // Powers of ten up to 10^22 are exact doubles; 10^21 is the largest an int64 asks for.
    static constexpr std::array<double, 23> powers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // v + 1 in double, so the largest value does not overflow.
    double x = static_cast<double>(value) + 1;
    int i = -3;
    while (i + 3 < static_cast<int>(powers.size()) && powers[static_cast<std::size_t>(i + 3)] < x) i += 3;
    if (i < 3) return Framework::Common::FormatGrouped(value);

    double scaled = static_cast<double>(value) / powers[static_cast<std::size_t>(i)];
    std::string text = Framework::Common::FormatFixed(scaled, i == 3 ? 2 : 3, 15);
    std::replace(text.begin(), text.end(), '.', ',');
    return text + suffixes[static_cast<std::size_t>(std::min(i / 3, 8))];
}

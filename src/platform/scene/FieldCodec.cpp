/*
 * Turns JSON numbers and colours into engine values, refusing bad input with an exception. Each
 * value is checked in the wide type JSON holds it in and narrowed afterwards, and a colour is
 * assigned once all its channels have passed, so a refused one leaves the field as it was.
 */
#include "platform/scene/FieldCodec.h"

#include <cctype>
#include <cmath>

namespace engine {

namespace detail {

std::int64_t ReadWhole(const json& j, std::int64_t min, std::int64_t max, const char* expected) {
    if (!j.is_number_integer()) ThrowKind(expected, j);
    auto out = [&] {
        return FieldError(std::string("number out of range (") + std::to_string(min) + " to " + std::to_string(max) + ")");
    };
    // The library counts unsigned values as integers too, so they are handled first: 2^63 read as
    // a signed 64-bit number would turn negative and could slip under max.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        // A range that starts above zero (an enumeration from 2) is checked at both ends.
        if (max < 0 || u > static_cast<std::uint64_t>(max) || (min > 0 && u < static_cast<std::uint64_t>(min))) throw out();
        return static_cast<std::int64_t>(u);
    }
    auto x = j.get<std::int64_t>();
    if (x < min || x > max) throw out();
    return x;
}

float ReadFloat(const json& j, double bound) {
    if (!j.is_number()) ThrowKind("a number", j);
    double x = j.get<double>();
    // NaN compares false with everything, so the bound check below would let it through.
    if (!std::isfinite(x)) throw FieldError("a number that is not finite");
    if (std::fabs(x) > bound) throw OutOfRange(bound);
    return static_cast<float>(x);
}

FieldError OutOfRange(double bound) {
    // A whole bound prints without decimals, 1000 rather than 1000.000000; a fraction such as 0.5
    // takes its short JSON form.
    std::string b = bound == std::floor(bound) ? std::to_string(static_cast<long long>(bound)) : json(bound).dump();
    return FieldError("number out of range (-" + b + " to " + b + ")");
}

}  // namespace detail

void FieldCodec<Color>::Read(const json& j, Color& v, LoadContext&) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Checking every digit first keeps std::stoi from accepting a sign or a space, or throwing
        // an exception that is not a FieldError.
        for (std::size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (!ok) detail::ThrowKind("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
        // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1.
        auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        v = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    // Channels run from 0 to 1; three numbers are an opaque colour.
    auto channels = [&j]<std::size_t N>(std::array<float, N> a) {
        for (std::size_t i = 0; i < N; ++i)
            if (!(a[i] >= 0 && a[i] <= 1)) throw FieldError("colour channels run from 0 to 1, found " + j[i].dump());
        return a;
    };
    if (j.is_array() && j.size() == 3) {
        auto a = channels(detail::ReadFloats<3>(j));
        v = {a[0], a[1], a[2], 1};
        return;
    }
    // Any other kind or length also lands here, so the refusal asks for [r, g, b, a].
    auto a = channels(detail::ReadFloats<4>(j));
    v = {a[0], a[1], a[2], a[3]};
}

}  // namespace engine

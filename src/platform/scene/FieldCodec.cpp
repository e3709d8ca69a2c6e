#include "platform/scene/FieldCodec.h"

#include <cctype>

namespace engine {

void FieldCodec<Color>::Read(const json& j, Color& v, LoadContext&) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (std::size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (!ok) detail::ThrowKind("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
        auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        v = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    // Three numbers are an opaque colour.
    if (j.is_array() && j.size() == 3) {
        auto a = detail::ReadFloats<3>(j);
        v = {a[0], a[1], a[2], 1};
        return;
    }
    auto a = detail::ReadFloats<4>(j);
    v = {a[0], a[1], a[2], a[3]};
}

}  // namespace engine

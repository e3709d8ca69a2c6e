/*
 * String helpers without shared state; Split and Join return copies, while Trim returns a view
 * that is valid only as long as its argument's characters.
 */
#include "framework/Utils/TextExtensions.h"

namespace Framework::Utils {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "a,,b" gives "a", "" and "b"; an empty text gives one empty part.
    while (true) {
        auto at = text.find(separator, start);
        // Without a further separator `at` is npos, and substr clamps the huge count to the rest
        // of the text.
        parts.emplace_back(text.substr(start, at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    // A blank text must leave here, since substr throws when it starts at npos.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace Framework::Utils

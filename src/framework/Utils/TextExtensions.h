// Text helpers the game's components share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Framework::Utils {

std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string_view Trim(std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);

}  // namespace Framework::Utils

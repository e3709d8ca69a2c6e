// One name of an address or a package path that no server or file system can read as more than
// a name: ASCII letters, digits, '_', '-' and '.', but not "." or "..", and not empty.
#pragma once

#include <string_view>

namespace engine::net {

bool IsPlainName(std::string_view name);

}  // namespace engine::net

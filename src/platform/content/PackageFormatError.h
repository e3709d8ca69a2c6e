// Bytes from the content server or the staging folder that the package refuses.
#pragma once

#include <stdexcept>

namespace engine::content {

class PackageFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::content

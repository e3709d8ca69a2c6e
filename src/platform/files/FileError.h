// A file that could not be read or written; the text names the file and the reason.
#pragma once

#include <stdexcept>

namespace engine {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

// A binary-formatter stream that our reader refuses, or a graph our writer cannot put in one. The
// text is one line and names the byte offset where reading stopped.
#pragma once

#include <stdexcept>

namespace engine {

class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

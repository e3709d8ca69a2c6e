// One problem of a content file: the file, where in it (object, component, field, as far as
// known) and what is wrong; printed as one line.
#pragma once

#include <string>

namespace engine {

struct ContentProblem {
    std::string file;
    std::string where;
    std::string message;
    std::string Line() const { return where.empty() ? file + ": " + message : file + ": " + where + ": " + message; }
};

}  // namespace engine

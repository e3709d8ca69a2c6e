// A costume file that cannot be read (the text, one line, says where and why) or a list that
// cannot be written as one.
#pragma once

#include <stdexcept>

class CostumeFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

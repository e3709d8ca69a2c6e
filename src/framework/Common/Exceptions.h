// The failures the framework raises, named after what went wrong. Nothing in the game catches
// them; the engine logs any that escape a component and the frame goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace Framework::Common {

// A text that is not a number of the asked kind (or not Base64).
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message = "Input string was not in a correct format.")
        : std::runtime_error(message) {}
};

// A number text outside the range of its type.
class OverflowException : public std::runtime_error {
public:
    explicit OverflowException(const std::string& message) : std::runtime_error(message) {}
};

class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(std::string paramName)
        : std::invalid_argument("Value cannot be null. Parameter name: " + paramName), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

class DivideByZeroException : public std::domain_error {
public:
    DivideByZeroException() : std::domain_error("Attempted to divide by zero.") {}
};

class CryptographicException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Framework::Common

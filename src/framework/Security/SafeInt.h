// Numbers that never sit in memory as themselves: each is kept with a random offset added.
#pragma once

#include <cstdint>
#include <string>

namespace Framework::Security {

// Draws the masking offsets, uniformly from -1000..999.
int DrawOffset();

struct SafeInt {
    int offset = 0;
    int value = 0;

    SafeInt() = default;
    // Implicit on purpose: a real value becomes a masked one wherever a SafeInt is expected.
    SafeInt(int realValue);  // NOLINT(google-explicit-constructor)

    int GetValue() const;
    std::string ToString() const;
    void Dispose();

    friend SafeInt operator+(SafeInt a, SafeInt b);
    friend SafeInt operator-(SafeInt a, SafeInt b);
    friend SafeInt operator*(SafeInt a, SafeInt b);
    // Truncating toward zero; DivideByZeroException for a real divisor of 0. The one quotient
    // out of range (minimum / -1) wraps, like every other result.
    friend SafeInt operator/(SafeInt a, SafeInt b);
    friend SafeInt operator%(SafeInt a, SafeInt b);

    friend bool operator==(SafeInt a, SafeInt b) { return a.GetValue() == b.GetValue(); }
    friend bool operator!=(SafeInt a, SafeInt b) { return a.GetValue() != b.GetValue(); }
    friend bool operator<(SafeInt a, SafeInt b) { return a.GetValue() < b.GetValue(); }
    friend bool operator<=(SafeInt a, SafeInt b) { return a.GetValue() <= b.GetValue(); }
    friend bool operator>(SafeInt a, SafeInt b) { return a.GetValue() > b.GetValue(); }
    friend bool operator>=(SafeInt a, SafeInt b) { return a.GetValue() >= b.GetValue(); }
};

}  // namespace Framework::Security

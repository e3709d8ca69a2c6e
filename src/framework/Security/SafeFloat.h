// A float kept masked in memory; equality is within 0.01.
#pragma once

#include <string>

namespace Framework::Security {

struct SafeFloat {
    float offset = 0;
    float value = 0;

    SafeFloat() = default;
    SafeFloat(float realValue);  // NOLINT(google-explicit-constructor)

    float GetValue() const;
    std::string ToString() const;
    void Dispose();

    friend SafeFloat operator+(SafeFloat a, SafeFloat b);
    friend SafeFloat operator-(SafeFloat a, SafeFloat b);
    friend SafeFloat operator*(SafeFloat a, SafeFloat b);
    friend SafeFloat operator/(SafeFloat a, SafeFloat b);
    // The floating remainder, with the sign of the dividend.
    friend SafeFloat operator%(SafeFloat a, SafeFloat b);

    // Within 0.01 (the difference taken in double); exactly 0.01 apart is neither equal nor
    // not equal.
    friend bool operator==(SafeFloat a, SafeFloat b);
    friend bool operator!=(SafeFloat a, SafeFloat b);
    friend bool operator<(SafeFloat a, SafeFloat b) { return a.GetValue() < b.GetValue(); }
    friend bool operator<=(SafeFloat a, SafeFloat b) { return a.GetValue() <= b.GetValue(); }
    friend bool operator>(SafeFloat a, SafeFloat b) { return a.GetValue() > b.GetValue(); }
    friend bool operator>=(SafeFloat a, SafeFloat b) { return a.GetValue() >= b.GetValue(); }
};

}  // namespace Framework::Security

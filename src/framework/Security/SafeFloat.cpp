/*
 * Keeps a float as a sum with a random offset and takes the offset off on each read. Arithmetic
 * unmasks both operands, computes on plain floats and masks the result under a freshly drawn
 * offset.
 */
#include "framework/Security/SafeFloat.h"

#include <cmath>

#include "framework/Common/NumberText.h"
#include "framework/Security/SafeInt.h"

namespace Framework::Security {

SafeFloat::SafeFloat(float realValue) : offset(static_cast<float>(DrawOffset())), value(realValue + offset) {}

float SafeFloat::GetValue() const { return value - offset; }
std::string SafeFloat::ToString() const { return Common::FormatFloat(GetValue()); }
void SafeFloat::Dispose() { offset = value = 0; }

SafeFloat operator+(SafeFloat a, SafeFloat b) { return SafeFloat(a.GetValue() + b.GetValue()); }
SafeFloat operator-(SafeFloat a, SafeFloat b) { return SafeFloat(a.GetValue() - b.GetValue()); }
SafeFloat operator*(SafeFloat a, SafeFloat b) { return SafeFloat(a.GetValue() * b.GetValue()); }
// A zero divisor gives infinity or NaN here, not an exception as in SafeInt.
SafeFloat operator/(SafeFloat a, SafeFloat b) { return SafeFloat(a.GetValue() / b.GetValue()); }
SafeFloat operator%(SafeFloat a, SafeFloat b) { return SafeFloat(std::fmod(a.GetValue(), b.GetValue())); }

bool operator==(SafeFloat a, SafeFloat b) {
    return std::fabs(static_cast<double>(a.GetValue()) - static_cast<double>(b.GetValue())) < 0.01;
}
bool operator!=(SafeFloat a, SafeFloat b) {
    return std::fabs(static_cast<double>(a.GetValue()) - static_cast<double>(b.GetValue())) > 0.01;
}

}  // namespace Framework::Security

/*
 * Masks an int by adding a small random offset and recovers it by subtracting the same offset.
 * Operators unmask, compute in 64 bits, wrap to 32 and mask the result under a new offset.
 * DrawOffset also serves SafeFloat.
 */
#include "framework/Security/SafeInt.h"

#include <cstdint>
#include <random>

#include "framework/Common/Exceptions.h"

namespace Framework::Security {
namespace {

// 32-bit wrapping arithmetic, done unsigned so that it is defined.
int Wrap(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }
int Add(int a, int b) { return Wrap(static_cast<std::int64_t>(a) + b); }
int Sub(int a, int b) { return Wrap(static_cast<std::int64_t>(a) - b); }

}  // namespace

// Each thread has its own generator, so draws need no lock.
int DrawOffset() {
    // Masking only needs the values to differ between runs and instances, not to be secret.
    thread_local std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(-1000, 999)(random);
}

SafeInt::SafeInt(int realValue) : offset(DrawOffset()), value(Add(realValue, offset)) {}

// Wrapping makes this the exact inverse of the constructor: 2147483647 with offset 1 is stored as
// -2147483648 and still reads back as 2147483647.
int SafeInt::GetValue() const { return Sub(value, offset); }
std::string SafeInt::ToString() const { return std::to_string(GetValue()); }
void SafeInt::Dispose() { offset = value = 0; }

SafeInt operator+(SafeInt a, SafeInt b) { return SafeInt(Add(a.GetValue(), b.GetValue())); }
SafeInt operator-(SafeInt a, SafeInt b) { return SafeInt(Sub(a.GetValue(), b.GetValue())); }
SafeInt operator*(SafeInt a, SafeInt b) {
    // The 64-bit product cannot overflow; 65536 * 65536 wraps to 0.
    return SafeInt(Wrap(static_cast<std::int64_t>(a.GetValue()) * b.GetValue()));
}
SafeInt operator/(SafeInt a, SafeInt b) {
    int divisor = b.GetValue();
    if (divisor == 0) throw Common::DivideByZeroException();
    return SafeInt(Wrap(static_cast<std::int64_t>(a.GetValue()) / divisor));
}
SafeInt operator%(SafeInt a, SafeInt b) {
    int divisor = b.GetValue();
    if (divisor == 0) throw Common::DivideByZeroException();
    // Widening first keeps minimum % -1 defined; it gives 0.
    return SafeInt(Wrap(static_cast<std::int64_t>(a.GetValue()) % divisor));
}

}  // namespace Framework::Security

// Vectors, quaternions and colours as the game uses them: y up, angles in degrees at the surface.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Scalar and angle helpers (angles in degrees).
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// A t outside 0..1 gives the nearer end; use LerpUnclamped to run past it.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where `v` lies between a and b, 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// The tolerance is a millionth of the larger magnitude, but at least 1e-6 so that values near zero
// can still match. 1000 and 1000.0005 are equal here, the tolerance being 0.001.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// `t` wrapped into [0, length): unlike fmod, negative inputs wrap upwards.
inline float Repeat(float t, float length) {
    // Repeat(-30, 360) has a floor of -1 and gives 330. The clamp catches rounding at either end.
    // `length` must be positive: zero would divide by zero, and clamp needs its bounds in order.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Goes 0 → length → 0 as t grows.
inline float PingPong(float t, float length) {
    // One full cycle is twice the length: t = 7 with length 5 stays 7 after Repeat, and 5 - |7 -
    // 5| gives 3.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The signed shortest turn from `current` to `target`, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Interpolates angles the short way round, so 350 → 10 passes through 0, not 180.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Returns `target` itself once within reach, so repeated steps end exactly on it. `maxDelta`
// should be zero or more, as copysign uses only its size.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}
// The result is not wrapped: from 350 towards 10 with a step of 15 it is 365. Within reach it is
// `target` as given, so the value can jump by a full turn while the direction stays continuous.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}

// A plain value pair, passed by copy. The compound operators are written through the simple ones,
// so the arithmetic is defined in one place.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares floats exactly, without a tolerance; computed values usually need a distance test
    // instead.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // A length of 1e-5 or less gives exactly zero instead of a direction made of rounding noise,
    // so callers can test the result for zero.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // From (0, 0) to (3, 4) with a limit of 2, the distance is 5 and the result (1.2, 1.6). A
    // negative limit moves away from the target; the m == 0 test then keeps equal points from
    // dividing by zero.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        return m <= maxDistance || m == 0 ? target : current + d / m * maxDistance;
    }
    // Unsigned angle between the two directions, in degrees.
    static float Angle(Vector2 a, Vector2 b) {
        // Neither vector needs unit length. Rounding can push the quotient just past 1, where acos
        // would return NaN, hence the clamp. If either vector is practically zero, the angle is 0.
        float m = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        return m < 1e-15f ? 0.0f : std::acos(std::clamp(Dot(a, b) / m, -1.0f, 1.0f)) * kRad2Deg;
    }
    // Counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign is that of the 2D cross product: (1, 0) to (0, 1) gives +90. Exactly opposite
        // directions have a cross product of zero and count as +180.
        float sign = from.x * to.y - from.y * to.x < 0 ? -1.0f : 1.0f;
        return Angle(from, to) * sign;
    }
    // Works per component, so the result may equal neither input: for (1, 5) and (3, 2) it is (1,
    // 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

// Positions, directions and scales alike; nothing marks which one a value is, so functions that
// need a unit vector normalise it themselves or leave that to the caller.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;
    // A Vector2 turns into a Vector3 silently, with z = 0, so the two mix in sums. The way back
    // must be spelled out, because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2() const { return {x, y}; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, as swapping the arguments flips the sign. Right x Up is Forward, and Up x
    // Forward is Right, which is how LookRotation finds its right axis.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // Clamped to 0..1 like every Lerp here; LerpUnclamped extrapolates.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Position vectors: the direction turns about the origin by angle while the length changes
    // linearly, so an orbit around the origin keeps its radius.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        return m <= maxDistance || m == 0 ? target : current + d / m * maxDistance;
    }
    static float Angle(Vector3 a, Vector3 b) {
        float m = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        return m < 1e-15f ? 0.0f : std::acos(std::clamp(Dot(a, b) / m, -1.0f, 1.0f)) * kRad2Deg;
    }
    // Shorter vectors pass unchanged; (3, 4, 0) limited to 2 becomes (1.2, 1.6, 0). The m > 0 test
    // avoids dividing by zero when the limit is negative.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m = v.Magnitude();
        return m > maxLength && m > 0 ? v * (maxLength / m) : v;
    }
    // Dividing by the squared length lets `onNormal` have any length: (2, 3, 0) onto (0, 2, 0) is
    // 6 / 4 times it, or (0, 3, 0). A practically zero `onNormal` gives zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float n = onNormal.SqrMagnitude();
        return n < 1e-15f ? Vector3{} : onNormal * (Dot(v, onNormal) / n);
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    // LookRotation and FromToRotation rely on the exact zero returned for very short vectors to
    // detect input without a direction.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
};

// Unit quaternion; Euler angles follow the engine convention (degrees, applied Z, then X, then Y).
struct Quaternion {
    // The defaults are the identity, so a default-constructed rotation turns nothing.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Compares components, not rotations: q and -q turn everything alike yet differ here. Angle
    // treats them as equal.
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 EulerAngles() const;
    // Flipping the vector part inverts a unit quaternion only; normalise first if the length may
    // have drifted.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;
    // For unit quaternions this is the cosine of half the angle between them, up to sign; a
    // negative value means the blend must flip one side to go the short way.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);
    // The shorter arc between a and b; Lerp is the cheaper normalised straight blend.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns +z onto `forward` with +y as close to `upwards` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    // The smallest rotation that turns direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    // In a * b, b is applied first: (a * b) * v equals a * (b * v). The product is not
    // renormalised, so a rotation accumulated over many steps needs Normalized now and then.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
};

// Defaults to opaque white. Components are not limited to 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Here t is used as given, so values outside 0..1 extrapolate; clamp it first if that is
    // unwanted.
    static Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    // Transparent black: blending from White halfway to it gives 0.5 in all four components, so
    // the colour darkens while it fades.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine

/*
 * Checks angle, scalar, vector and quaternion helpers against values worked out by hand. Angle
 * cases run from a table, the others as direct calls, with stress on wrapping, clamping, limits
 * that must not be overshot, and inputs without a unique direction. Rotations are compared by the
 * angle between them, not by their components.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Math.h"

using namespace engine;

namespace {

// From a to b with factor t; delta and lerp are the expected results of DeltaAngle and LerpAngle.
struct AngleCase {
    const char* name;
    float a, b, t;
    float delta, lerp;
};

class AngleHelpers : public ::testing::TestWithParam<AngleCase> {};

// Angles go the short way round, across 0/360 in either direction.
TEST_P(AngleHelpers, TakeTheShortWayRound) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(DeltaAngle(c.a, c.b), c.delta, 1e-4f);
    EXPECT_NEAR(LerpAngle(c.a, c.b, c.t), c.lerp, 1e-4f);
}

// LerpAngle adds to the start without wrapping: 350 + 0.5 * 20 is 360, not 0. 725 is two turns and
// 5, so its delta is 5. An exact half turn counts as +180, and a factor of 2 is taken as 1.
INSTANTIATE_TEST_SUITE_P(Cases, AngleHelpers,
                         ::testing::Values(AngleCase{"Across0", 350, 10, 0.5f, 20, 360},
                                           AngleCase{"Backwards", 10, 350, 0.5f, -20, 0},
                                           AngleCase{"ManyTurns", 0, 725, 1, 5, 5},
                                           AngleCase{"Negative", -90, 90, 0.5f, 180, 0},
                                           AngleCase{"Clamped", 0, 90, 2, 90, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScalarHelpers, RepeatPingPongMoveTowards) {
    // Negative input wraps up into the range: -1 + 3 = 2.
    EXPECT_FLOAT_EQ(Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Repeat(7.5f, 3), 1.5f);
    // Runs 0 to 2 and back with a period of 4, so 3 and 5 both give 1.
    EXPECT_FLOAT_EQ(PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    // The step of 3 is longer than the way, so it stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(0, -1, 3), -1);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // Equal ends would divide by zero; the answer is 0.
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 3), 0);
}

// Spherical interpolation of position vectors turns about the origin and blends the length.
TEST(VectorSlerp, KeepsTheRadiusOnAnOrbitAndBlendsLengths) {
    Vector3 a{10, 0, 0}, b{0, 10, 0};
    Vector3 mid = Vector3::Slerp(a, b, 0.5f);
    EXPECT_NEAR(mid.Magnitude(), 10, 1e-4f);
    EXPECT_NEAR(mid.x, mid.y, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(a, Vector3::Slerp(a, b, 0.25f)), 22.5f, 1e-3f);
    // Lengths 1 and 3 blend to 2 halfway.
    Vector3 grow = Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f);
    EXPECT_NEAR(grow.Magnitude(), 2, 1e-4f);
    EXPECT_EQ(Vector3::Slerp(a, b, 2), Vector3::Slerp(a, b, 1)) << "the factor is clamped";
    // Opposite vectors lie on no single arc, so only the length and the right angle to the start
    // are checked, not which side it passes.
    Vector3 opposite = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(opposite.Magnitude(), 1, 1e-4f);
    EXPECT_NEAR(opposite.x, 0, 1e-4f);
    // A zero vector has no direction to turn from; the result is simply half the way to 4.
    Vector3 fromZero = Vector3::Slerp({0, 0, 0}, {4, 0, 0}, 0.5f);
    EXPECT_NEAR(fromZero.x, 2, 1e-5f);
}

TEST(VectorHelpers, MoveTowardsLerpAndAngles) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vector3(4, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 2, 2}, 1.5f), Vector3(2, 2, 2));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 2, 2}, 1.5f), Vector3(3, 3, 3));
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90);
    // Counter-clockwise is positive, clockwise negative.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 2), Vector2(0, 2));
    // Length 5 is cut to 1.
    EXPECT_FLOAT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 1).Magnitude(), 1);
}

void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Quaternion::Angle(a, b), 0.05f); }

TEST(QuaternionHelpers, SlerpLookRotationAndFromTo) {
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 0, 90);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 0, 45));
    // Lerp and Slerp agree at the midpoint by symmetry; at another factor such as 0.25 they would
    // differ slightly.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 0, 45));
    // The shorter arc even when the signs of the two quaternions differ.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 0, 45));
    // Turns forward onto +x while up stays up.
    Quaternion look = Quaternion::LookRotation({1, 0, 0});
    Vector3 f = look * Vector3::Forward();
    EXPECT_NEAR(f.x, 1, 1e-5f);
    Vector3 up = look * Vector3::Up();
    EXPECT_NEAR(up.y, 1, 1e-5f);
    Quaternion turn = Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0});
    Vector3 turned = turn * Vector3{1, 0, 0};
    EXPECT_NEAR(turned.y, 1, 1e-5f);
    // A half turn has many possible axes, so only where the vector ends is checked.
    Vector3 back = Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0};
    EXPECT_NEAR(back.x, -1, 1e-5f);
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 0, 30));
    // 300 is more than the 90 between them, so it stops at b.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 300), b);
}

}  // namespace

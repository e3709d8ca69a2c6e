/*
 * Checks that rotation tweens take the path their mode asks for, not just that they arrive. A
 * table of cases drives one parameterised test that samples each tween at a chosen moment and
 * compares the result with a known quaternion. Two further tests build their own engine, one
 * following a double turn step by step and one rotating a child under a turned parent. Each test
 * first advances by zero time, which starts the tween from the current rotation before time moves
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "TweenFixture.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

struct RotationCase {
    const char* name;
    RotateMode mode;
    Vector3 start;  // world Euler angles
    // A target orientation for Shortest and FullTurn, but a turn added to the start for the two
    // Add modes.
    Vector3 by;     // the tween's angles
    float at;       // fraction of the duration sampled
    Quaternion want;
};

class RotateModes : public TweenFixture, public ::testing::WithParamInterface<RotationCase> {};

// With this tilt the object's own Z no longer matches the world's, so the two Add modes give
// different results; from an upright start they would agree.
const Quaternion kTilt = Quaternion::Euler(90, 0, 0);

// Each mode reaches a different rotation half-way (or a quarter of the way) for the same angles.
TEST_P(RotateModes, TurnsTheWayItsModeSays) {
    const RotationCase& rc = GetParam();
    auto& go = Make("Spinner");
    go.transform().SetRotation(Quaternion::Euler(rc.start));
    Tweens::Rotate(go.transform(), rc.by, 1, rc.mode).SetEase(Ease::Linear);
    Advance(0);
    // The tween lasts 1 s with a linear ease, so the seconds passed here equal the fraction of the
    // turn.
    Advance(rc.at);
    // Compares whole rotations, because one rotation has many Euler forms, such as -45 and 315
    // degrees.
    EXPECT_LT(Quaternion::Angle(go.transform().rotation(), rc.want), 0.05f)
        << "got " << go.transform().eulerAngles().x << ", " << go.transform().eulerAngles().y << ", "
        << go.transform().eulerAngles().z;
}

// From 350 to 10 degrees, Shortest goes 20 forwards and is at 0 half-way, while FullTurn goes 340
// back and is at 350 - 170 = 180. The 720 case is read at a quarter because half-way it would look
// unturned. In the Add cases the turn multiplies on the left for world axes and on the right for
// the object's own.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotateModes,
    ::testing::Values(
        RotationCase{"ShortestWrapsThrough0", RotateMode::Shortest, {0, 0, 350}, {0, 0, 10}, 0.5f, Quaternion::Identity()},
        RotationCase{"FullTurnTakesTheLiteralDifference", RotateMode::FullTurn, {0, 0, 350}, {0, 0, 10}, 0.5f,
                     Quaternion::Euler(0, 0, 180)},
        RotationCase{"ShortestGoesBackwardsForA270Turn", RotateMode::Shortest, {0, 0, 0}, {0, 0, 270}, 0.5f,
                     Quaternion::Euler(0, 0, -45)},
        RotationCase{"FullTurnGoesForwardsForA270Turn", RotateMode::FullTurn, {0, 0, 0}, {0, 0, 270}, 0.5f,
                     Quaternion::Euler(0, 0, 135)},
        RotationCase{"FullTurnBeyond360TurnsTwice", RotateMode::FullTurn, {0, 0, 0}, {0, 0, 720}, 0.25f,
                     Quaternion::Euler(0, 0, 180)},
        RotationCase{"AddWorldAxesTurnsAboutTheWorldZ", RotateMode::AddWorldAxes, {90, 0, 0}, {0, 0, 180}, 0.5f,
                     Quaternion::AngleAxis(90, {0, 0, 1}) * kTilt},
        RotationCase{"AddLocalAxesTurnsAboutItsOwnZ", RotateMode::AddLocalAxes, {90, 0, 0}, {0, 0, 180}, 0.5f,
                     kTilt * Quaternion::AngleAxis(90, {0, 0, 1})},
        RotationCase{"AddWorldAxesFullTurnComesBack", RotateMode::AddWorldAxes, {90, 0, 0}, {0, 0, 360}, 1.0f, kTilt}),
    [](const auto& info) { return std::string(info.param.name); });

// A full turn beyond 360° really passes through every angle on its way.
TEST(RotateModeSampling, FullTurnVisitsTheOppositeSideOnBothTurns) {
    Engine engine;
    Tweens& tweens = Tweens::Init();
    auto& scene = engine.world().CreateScene("Test");
    engine.world().CompleteLoad(scene);
    auto& go = engine.world().CreateGameObject("Spinner");
    // 720 degrees in 4 s is 180 per second, so each half-second step below turns 90.
    Tweens::Rotate(go.transform(), {0, 0, 720}, 4, RotateMode::FullTurn).SetEase(Ease::Linear);
    tweens.Advance(0, 0);
    for (float want : {90.0f, 180.0f, 270.0f, 0.0f, 90.0f, 180.0f, 270.0f}) {
        tweens.Advance(0.5f, 0.5f);
        EXPECT_LT(Quaternion::Angle(go.transform().rotation(), Quaternion::Euler(0, 0, want)), 0.05f) << want;
    }
    // The eighth step reaches 4 s, which ends the tween and takes it off the active list.
    tweens.Advance(0.5f, 0.5f);
    EXPECT_LT(Quaternion::Angle(go.transform().rotation(), Quaternion::Identity()), 0.05f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Local rotation tweens work in the parent's frame.
TEST(RotateModeSampling, LocalRotateLeavesTheParentRotationOut) {
    Engine engine;
    Tweens& tweens = Tweens::Init();
    auto& scene = engine.world().CreateScene("Test");
    engine.world().CompleteLoad(scene);
    auto& parent = engine.world().CreateGameObject("Parent");
    parent.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    auto& child = engine.world().CreateGameObject("Child", &parent);
    Tweens::LocalRotate(child.transform(), {0, 0, 30}, 1);
    tweens.Advance(0, 0);
    tweens.Advance(1, 1);
    EXPECT_LT(Quaternion::Angle(child.transform().localRotation(), Quaternion::Euler(0, 0, 30)), 0.05f);
    // Both turns are about Z, so the angles add up: 90 from the parent and 30 from the child.
    EXPECT_LT(Quaternion::Angle(child.transform().rotation(), Quaternion::Euler(0, 0, 120)), 0.05f);
}

}  // namespace

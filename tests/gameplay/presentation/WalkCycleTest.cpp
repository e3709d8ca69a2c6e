// The walk's frame from the hero's movement: frames follow the ground covered, he stands once he
// has been still for a moment, a pause holds the pose, and a jump is no walk.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gameplay/presentation/WalkCycle.h"

namespace {

constexpr float kStep = 1.0f / 60;

struct Move {
    float dx;
    float dt;
    int frame;  // expected after the step
};

struct CycleCase {
    std::string name;
    std::vector<Move> moves;
    friend void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }
};

// The default stride is 0.18 units a frame and he settles after 0.12 s.
const CycleCase kCases[] = {
    {"StillStanding", {{0, kStep, 0}, {0, kStep, 0}, {0, 1.0f, 0}}},
    {"FirstStepShowsTheFirstFrame", {{0.001f, kStep, 1}}},
    {"FramesFollowTheGroundCovered",
     {{0.1f, kStep, 1}, {0.1f, kStep, 1}, {0.1f, kStep, 2}, {0.1f, kStep, 2}, {0.1f, kStep, 3}, {0.1f, kStep, 3},
      {0.1f, kStep, 4}, {0.1f, kStep, 4}, {0.1f, kStep, 1}}},
    {"BackwardsIsAWalkToo", {{-0.09f, kStep, 1}, {-0.2f, kStep, 2}, {-0.2f, kStep, 3}}},
    {"AStillMomentKeepsTheFrame", {{0.09f, kStep, 1}, {0.2f, kStep, 2}, {0, 0.05f, 2}, {0, 0.05f, 2}, {0.18f, kStep, 3}}},
    {"StandsAfterBeingStill", {{0.09f, kStep, 1}, {0.2f, kStep, 2}, {0, 0.06f, 2}, {0, 0.07f, 0}, {0.09f, kStep, 1}}},
    {"APauseHoldsThePose", {{0.09f, kStep, 1}, {0.2f, kStep, 2}, {0.5f, 0, 2}, {0, 0, 2}, {0, 1.0f, 0}}},
    {"AJumpIsNoWalk", {{0.09f, kStep, 1}, {0.5f, kStep, 0}, {0.09f, kStep, 1}}},
};

class WalkCycleSteps : public testing::TestWithParam<CycleCase> {};

TEST_P(WalkCycleSteps, ShowTheFrameOfTheMovement) {
    WalkCycle cycle;
    const WalkCycle::Settings settings;
    int step = 0;
    for (const Move& move : GetParam().moves) {
        cycle.Step(move.dx, move.dt, settings);
        EXPECT_EQ(cycle.frame(), move.frame) << "after step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WalkCycleSteps, testing::ValuesIn(kCases), [](const auto& info) { return info.param.name; });

// The breath starts from nothing when he stands and counts only the standing time.
TEST(WalkCycle, CountsTheTimeStoodSinceTheLastStep) {
    WalkCycle cycle;
    const WalkCycle::Settings settings;
    cycle.Step(0, 0.5f, settings);
    EXPECT_FLOAT_EQ(cycle.standingFor(), 0.5f);
    cycle.Step(0.1f, kStep, settings);
    EXPECT_FLOAT_EQ(cycle.standingFor(), 0);
    cycle.Step(0, 0.1f, settings);  // still settling: he has not stood yet
    EXPECT_FLOAT_EQ(cycle.standingFor(), 0);
    cycle.Step(0, 0.1f, settings);
    cycle.Step(0, 0.25f, settings);
    EXPECT_FLOAT_EQ(cycle.standingFor(), 0.25f);
}

}  // namespace

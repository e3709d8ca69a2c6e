#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/World.h"

using namespace engine;
using tweentest::ExpectNear;
using tweentest::TweenFixture;

namespace {

struct SequenceTest : TweenFixture {};

// Append runs children one after another, each reading its start where the previous one ended;
// Join runs with the last placed child; Insert places at a time; callbacks fire at their time.
TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirPlaces) {
    auto& go = Make("Box");
    float a = 0, b = 0;
    std::vector<std::string> cues;
    Tween seq = Tweens::Sequence();
    seq.Append(Tweens::Move(go.transform(), {1, 0, 0}, 1).SetEase(Ease::Linear))
        .Join(Tweens::Float(0, 1, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .AppendCallback([&] { cues.push_back("after move"); })
        .AppendInterval(0.5f)
        .Append(Tweens::Move(go.transform(), {1, 2, 0}, 1).SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::Float(0, 1, 0.5f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .InsertCallback(0, [&] { cues.push_back("start"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Advance(0);
    EXPECT_EQ(cues, std::vector<std::string>{"start"});
    Advance(0.5f);
    ExpectNear(go.transform().position(), {0.5f, 0, 0});
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Advance(0.75f);  // 1.25: inside the interval
    ExpectNear(go.transform().position(), {1, 0, 0});
    EXPECT_EQ(cues, (std::vector<std::string>{"start", "after move"}));
    Advance(0.75f);  // 2.0: half of the second move
    ExpectNear(go.transform().position(), {1, 1, 0});
    Advance(1);
    EXPECT_EQ(go.transform().position(), Vector3(1, 2, 0));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(cues.size(), 2u);
}

// One huge frame that skips past a child still starts it, ends it and leaves its end value.
TEST_F(SequenceTest, AFrameThatJumpsPastAChildStillStartsAndEndsIt) {
    std::vector<std::string> log;
    float x = 0, y = 0;
    Tween seq = Tweens::Sequence();
    seq.Append(Tweens::Float(0, 1, 0.2f, [&](float v) { x = v; })
                   .OnStart([&] { log.push_back("x start"); })
                   .OnComplete([&] { log.push_back("x end"); }))
        .Append(Tweens::Float(5, 6, 0.2f, [&](float v) { y = v; })
                    .SetEase(Ease::Linear)
                    .OnStart([&] { log.push_back("y start"); }))
        .AppendInterval(1)
        .OnComplete([&] { log.push_back("sequence end"); });
    Advance(0);
    Advance(0.3f);
    EXPECT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 5.5f);
    Advance(10);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"x start", "x end", "y start", "sequence end"}));
}

// The move-action case: paused half-way, rewound: back at the start, not moving; a kill after
// that leaves it there.
TEST_F(SequenceTest, RewindPutsEveryChildBackAndLeavesTheSequencePaused) {
    auto& go = Make("Hero");
    go.transform().SetPosition({0, 2, 0});
    Tween seq = Tweens::Sequence();
    seq.Append(Tweens::Move(go.transform(), {4, 2, 0}, 1).SetEase(Ease::Linear))
        .Append(Tweens::Move(go.transform(), {4, 6, 0}, 1).SetEase(Ease::Linear))
        .SetDelay(0.2f);
    Frames(1);
    Frames(60);  // 1.0 s: 0.2 delay, then 0.8 of the first move
    ExpectNear(go.transform().position(), {3.2f, 2, 0});
    seq.Pause();
    Frames(30);
    ExpectNear(go.transform().position(), {3.2f, 2, 0});
    seq.Rewind();
    EXPECT_EQ(go.transform().position(), Vector3(0, 2, 0));
    Frames(60);
    EXPECT_EQ(go.transform().position(), Vector3(0, 2, 0));
    seq.Kill();
    Frames(60);
    EXPECT_EQ(go.transform().position(), Vector3(0, 2, 0));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RewindAfterASecondChildRestoresTheFirstStartValue) {
    auto& go = Make("Hero");
    Tween seq = Tweens::Sequence();
    seq.Append(Tweens::Move(go.transform(), {1, 0, 0}, 1)).Append(Tweens::Move(go.transform(), {1, 1, 0}, 1));
    Advance(0);
    Advance(1.5f);
    seq.Rewind();
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0));
    // Played again it runs from the start, its callbacks at 0 included.
    seq.Play();
    Advance(2);
    EXPECT_EQ(go.transform().position(), Vector3(1, 1, 0));
}

// Kill stops a sequence and its children where they are; no completion.
TEST_F(SequenceTest, KillStopsTheSequenceAndItsChildrenWithoutCompleting) {
    float x = 0;
    bool completed = false;
    Tween child = Tweens::Float(0, 1, 1, [&](float v) { x = v; }).SetEase(Ease::Linear);
    Tween seq = Tweens::Sequence();
    seq.Append(child).OnComplete([&] { completed = true; });
    Advance(0);
    Advance(0.5f);
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    Advance(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FALSE(completed);
    // The child was driven by the sequence, not on its own as well.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, YoyoSequencesPlayTheirChildrenBackwards) {
    float x = 0;
    int loops = 0;
    Tween seq = Tweens::Sequence();
    seq.Append(Tweens::Float(0, 1, 1, [&](float v) { x = v; }).SetEase(Ease::Linear))
        .AppendInterval(1)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++loops; });
    Advance(0);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Advance(2);  // 2.5: half a second into the way back, still in the interval
    EXPECT_EQ(x, 1);
    Advance(1);  // 3.5: half way back through the tween
    EXPECT_FLOAT_EQ(x, 0.5f);
    Advance(1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(loops, 2);
}

TEST_F(SequenceTest, RestartLoopsRunTheirCallbacksAgainEachTurn) {
    int cues = 0;
    float x = 0;
    Tween seq = Tweens::Sequence();
    seq.AppendCallback([&] { ++cues; })
        .Append(Tweens::Float(0, 1, 1, [&](float v) { x = v; }).SetEase(Ease::Linear))
        .SetLoops(3);
    Advance(0);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(cues, 2);
    Advance(5);
    EXPECT_EQ(cues, 3);
    EXPECT_EQ(x, 1);
}

// A child whose target dies ends quietly; the rest of the sequence goes on.
TEST_F(SequenceTest, AChildWhoseTargetDiesIsSkippedAndTheRestPlays) {
    auto& doomed = Make("Doomed");
    auto& other = Make("Other");
    Tween seq = Tweens::Sequence();
    seq.Append(Tweens::Move(doomed.transform(), {5, 0, 0}, 1)).Join(Tweens::Move(other.transform(), {0, 5, 0}, 1));
    bool completed = false;
    seq.OnComplete([&] { completed = true; });
    Frames(20);
    World::Destroy(&doomed);
    Frames(80);
    EXPECT_TRUE(completed);
    EXPECT_EQ(other.transform().position(), Vector3(0, 5, 0));
}

TEST_F(SequenceTest, ATweenJoinsOneSequenceOnly) {
    Tween child = Tweens::Float(0, 1, 1, [](float) {});
    Tween a = Tweens::Sequence();
    Tween b = Tweens::Sequence();
    a.Append(child);
    b.Append(child);  // refused and logged
    EXPECT_FLOAT_EQ(a.Duration(), 1);
    EXPECT_FLOAT_EQ(b.Duration(), 0);
    Tween notSequence = Tweens::Float(0, 1, 1, [](float) {});
    notSequence.Append(Tweens::Float(0, 1, 1, [](float) {}));
    EXPECT_FLOAT_EQ(notSequence.Duration(), 1);
}

}  // namespace

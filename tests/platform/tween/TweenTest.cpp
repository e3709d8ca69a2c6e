#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

using namespace engine;
using tweentest::ExpectNear;
using tweentest::TweenFixture;

namespace {

struct TweenTest : TweenFixture {};

// A tween reads its start value in the frame it is made, then follows its curve to the exact end.
TEST_F(TweenTest, TransformTweensFollowTheirCurveToTheExactEnd) {
    auto& go = Make("Box");
    go.transform().SetPosition({1, 2, 3});
    go.transform().SetLocalScale({1, 1, 1});
    Tweens::Move(go.transform(), {5, 2, -1}, 1).SetEase(Ease::Linear);
    Tweens::Scale(go.transform(), 3, 1).SetEase(Ease::InQuad);
    Advance(0.1f);  // starts them
    ExpectNear(go.transform().position(), {1, 2, 3});
    Advance(0.5f);
    ExpectNear(go.transform().position(), {3, 2, 1});
    ExpectNear(go.transform().localScale(), Vector3::One() * 1.5f);  // 1 + 2 * 0.5²
    Advance(0.5f);
    EXPECT_EQ(go.transform().position(), Vector3(5, 2, -1));
    EXPECT_EQ(go.transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, LocalMoveWorksInTheParentsSpaceAndMoveInTheWorld) {
    auto& parent = Make("Parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& a = Make("A", &parent);
    auto& b = Make("B", &parent);
    Tweens::LocalMove(a.transform(), {1, 0, 0}, 1);
    Tweens::Move(b.transform(), {1, 0, 0}, 1);
    Advance(0);
    Advance(1);
    ExpectNear(a.transform().position(), {11, 0, 0});
    ExpectNear(b.transform().position(), {1, 0, 0});
}

TEST_F(TweenTest, GetterSetterTweensOfEveryValueKind) {
    float f = 2;
    Vector2 v2{0, 0};
    Color c{1, 0, 0, 1};
    Color faded{0.2f, 0.4f, 0.6f, 1};
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 4.0f, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{2, -2}, 1).SetEase(Ease::Linear);
    Tweens::Color([&] { return c; }, [&](Color x) { c = x; }, Color{0, 0, 1, 0}, 1).SetEase(Ease::Linear);
    Tweens::Alpha([&] { return faded; }, [&](Color x) { faded = x; }, 0.0f, 1).SetEase(Ease::Linear);
    Advance(0);
    Advance(0.25f);
    faded.r = 0.9f;  // an alpha tween keeps changes to the other channels
    Advance(0.25f);
    EXPECT_FLOAT_EQ(f, 3);
    EXPECT_FLOAT_EQ(v2.x, 1);
    EXPECT_FLOAT_EQ(v2.y, -1);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(faded.a, 0.5f);
    EXPECT_FLOAT_EQ(faded.r, 0.9f);
    EXPECT_FLOAT_EQ(faded.g, 0.4f);
    Advance(1);
    EXPECT_EQ(f, 4);
    EXPECT_EQ(c, (Color{0, 0, 1, 0}));
    EXPECT_EQ(faded.a, 0);
}

// Ease::Unset and tweens without an ease use the service's default curve.
TEST_F(TweenTest, UnsetEaseMeansTheDefaultCurve) {
    float a = 0, b = 0;
    Tweens::Float(0, 1, 1, [&](float x) { a = x; });
    Tweens::Float(0, 1, 1, [&](float x) { b = x; }).SetEase(Ease::Unset);
    Advance(0);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a, EaseValue(tweens.settings().defaultEase, 0.5f));
    EXPECT_FLOAT_EQ(b, a);
    EXPECT_FLOAT_EQ(a, 0.75f);  // out-quad
}

// The start value is read when the delay has run out, not when the tween was made.
TEST_F(TweenTest, DelayHoldsTheTweenAndTheStartValueIsReadAfterIt) {
    float x = 0;
    int starts = 0;
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { ++starts; });
    Advance(0);
    Advance(0.4f);
    EXPECT_EQ(starts, 0);
    x = 4;  // changed while waiting
    Advance(0.2f);  // 0.1 s past the delay
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x, 4.6f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    float at[5];
    float want[5];
};

class LoopTypes : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// 0 → 10 over 1 s, three loops, read at five points: one inside the first loop, two inside the
// second (the later a frame that stays inside it), one in the third, one past the end.
TEST_P(LoopTypes, EachLoopStartsWhereItsTypeSays) {
    const LoopCase& lc = GetParam();
    float x = 0;
    int steps = 0, completes = 0;
    Tween t = Tweens::Float(0, 10, 1, [&](float v) { x = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(3, lc.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    // Without callbacks a tween takes the update's short way; it must land on the same values.
    float plain = 0;
    Tweens::Float(0, 10, 1, [&](float v) { plain = v; }).SetEase(Ease::Linear).SetLoops(3, lc.type);
    Advance(0);
    float now = 0;
    for (int i = 0; i < 5; ++i) {
        Advance(lc.at[i] - now);
        now = lc.at[i];
        EXPECT_NEAR(x, lc.want[i], 1e-4f) << "at " << now;
        EXPECT_NEAR(plain, lc.want[i], 1e-4f) << "at " << now;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopTypes,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, {0.5f, 1.25f, 1.75f, 2.75f, 9},
                                                    {5, 2.5f, 7.5f, 7.5f, 10}},
                                           LoopCase{"Yoyo", LoopType::Yoyo, {0.5f, 1.25f, 1.75f, 2.75f, 9},
                                                    {5, 7.5f, 2.5f, 7.5f, 10}},
                                           LoopCase{"Incremental", LoopType::Incremental, {0.5f, 1.25f, 1.75f, 2.75f, 9},
                                                    {5, 12.5f, 17.5f, 27.5f, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessLoopsRunOnUntilCompletedThenEndAfterTheirTurn) {
    float x = 0;
    bool completed = false;
    Tween t = Tweens::Float(0, 1, 1, [&](float v) { x = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { completed = true; });
    Advance(0);
    for (int i = 0; i < 1000; ++i) Advance(0.1f);  // 100 s
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(completed);
    Advance(1.45f);  // in turn 101, which plays backwards
    EXPECT_NEAR(x, 0.55f, 1e-3f);
    t.Complete();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(x, 0);  // that turn ends back at the start
    EXPECT_FALSE(t.IsActive());
}

// Fewer loops set on a tween already past them end it at the end of the last one, as if it had
// been made with them.
TEST_F(TweenTest, FewerLoopsSetWhileRunningEndTheTween) {
    float x = 0;
    int completes = 0;
    Tween t = Tweens::Float(0, 10, 1, [&](float v) { x = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .OnComplete([&] { ++completes; });
    Advance(0);
    Advance(3.25f);  // in the fourth loop
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    t.SetLoops(2);
    Advance(0.25f);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

// Plain tweens side by side in the service's list, each with its own curve, clock and length:
// every one follows its own, whatever the tweens before and after it are, also next to one that
// crosses into its next loop in the same frame.
TEST_F(TweenTest, NeighbouringPlainTweensEachFollowTheirOwnCurveAndClock) {
    struct Neighbour {
        Ease ease;
        bool unscaled;
        float duration;
        float want;  // linear progress after 0.25 s of scaled and 0.5 s of unscaled time
    };
    const Neighbour neighbours[] = {
        {Ease::OutQuad, false, 1, 0.25f},  {Ease::OutQuad, true, 1, 0.5f},   {Ease::InCubic, false, 1, 0.25f},
        {Ease::OutQuad, false, 0.2f, 0.25f}, {Ease::OutQuad, false, 1, 0.25f}, {Ease::Linear, true, 1, 0.5f},
        {Ease::InOutSine, false, 2, 0.125f}, {Ease::OutBounce, true, 1, 0.5f},
    };
    float got[std::size(neighbours)]{};
    for (std::size_t i = 0; i < std::size(neighbours); ++i)
        Tweens::Float(0, 1, neighbours[i].duration, [p = &got[i]](float v) { *p = v; })
            .SetEase(neighbours[i].ease)
            .SetUnscaledTime(neighbours[i].unscaled)
            .SetLoops(-1);
    Advance(0);
    tweens.Advance(0.25f, 0.5f);
    for (std::size_t i = 0; i < std::size(neighbours); ++i)
        EXPECT_NEAR(got[i], EaseValue(neighbours[i].ease, neighbours[i].want), 1e-5f)
            << "tween " << i << ", " << EaseName(neighbours[i].ease);
}

// The overshoot and period given with a curve shape every frame of the tween, and setting the
// curve again without them brings back the curve's own.
TEST_F(TweenTest, CurveOptionsShapeEveryFrame) {
    float x = 0;
    Tween t = Tweens::Float(0, 1, 1, [&](float v) { x = v; }).SetEase(Ease::OutBack, 3.0f);
    float y = 0;
    Tweens::Float(0, 1, 1, [&](float v) { y = v; }).SetEase(Ease::OutElastic, 1.5f, 0.2f);
    Advance(0);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x, EaseValue(Ease::OutBack, 0.5f, 3.0f));
    EXPECT_FLOAT_EQ(y, EaseValue(Ease::OutElastic, 0.5f, 1.5f, 0.2f));
    t.SetEase(Ease::OutBack);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(x, EaseValue(Ease::OutBack, 0.75f));
    EXPECT_NE(EaseValue(Ease::OutBack, 0.5f, 3.0f), EaseValue(Ease::OutBack, 0.5f));
}

// A setter is kept in place when it is a small plain callable and elsewhere when not; either way
// it receives every value, also once its record has been used by a setter of the other kind.
template <class MakeSetter>
void ExpectEveryValueArrives(TweenFixture& f, const char* name, MakeSetter make) {
    for (int round = 0; round < 2; ++round) {
        float got = -1;
        Tween t = Tweens::Float(0, 4, 1, make(got)).SetEase(Ease::Linear);
        f.Advance(0);
        EXPECT_EQ(got, 0) << name;
        f.Advance(0.5f);
        EXPECT_FLOAT_EQ(got, 2) << name;
        f.Advance(0.75f);
        EXPECT_EQ(got, 4) << name;
        EXPECT_FALSE(t.IsActive()) << name;
    }
}

TEST_F(TweenTest, SettersOfEverySizeReceiveEveryValue) {
    ExpectEveryValueArrives(*this, "one pointer", [](float& out) { return [p = &out](float v) { *p = v; }; });
    ExpectEveryValueArrives(*this, "a wide capture", [](float& out) {
        std::array<float, 5> scale{1, 1, 1, 1, 1};
        return [p = &out, scale](float v) { *p = v * scale[4]; };
    });
    ExpectEveryValueArrives(*this, "an owning capture", [](float& out) {
        auto keep = std::make_shared<float*>(&out);
        return [keep](float v) { **keep = v; };
    });
    ExpectEveryValueArrives(*this, "one pointer again", [](float& out) { return [p = &out](float v) { *p = v; }; });
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStartValue) {
    auto& go = Make("Box");
    go.transform().SetPosition({1, 1, 0});
    Tweens::Move(go.transform(), {2, 0, 0}, 1).SetRelative();
    Advance(0);
    Advance(1);
    EXPECT_EQ(go.transform().position(), Vector3(3, 1, 0));
}

// Callbacks: start once, update every advancing frame, complete once, kill once, in that order.
TEST_F(TweenTest, CallbacksComeInLifecycleOrder) {
    std::vector<std::string> log;
    Tween t = Tweens::Float(0, 1, 0.3f, [](float) {})
                  .OnStart([&] { log.push_back("start"); })
                  .OnUpdate([&] { log.push_back("update"); })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    EXPECT_TRUE(t.IsActive());
    Advance(0);
    Advance(0.2f);
    Advance(0.2f);
    Advance(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "update", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ZeroLengthTweensCompleteInTheirFirstFrame) {
    auto& go = Make("Box");
    bool done = false;
    Tweens::Scale(go.transform(), 0, 0).OnComplete([&] { done = true; });
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(go.transform().localScale(), Vector3::Zero());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, PausedTweensStandStillAndResumeWhereTheyWere) {
    float x = 0;
    Tween t = Tweens::Float(0, 1, 1, [&](float v) { x = v; }).SetEase(Ease::Linear);
    Advance(0);
    Advance(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Advance(5);
    EXPECT_FLOAT_EQ(x, 0.25f);
    t.Play();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

// Rewind: back at the start value, paused, and the delay runs again when played.
TEST_F(TweenTest, RewindRestoresTheStartValueAndTheDelayAndPauses) {
    auto& go = Make("Box");
    go.transform().SetPosition({0, 0, 0});
    Tween t = Tweens::Move(go.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Advance(0);
    Advance(1.0f);  // 0.5 s into the move
    ExpectNear(go.transform().position(), {5, 0, 0});
    t.Rewind();
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0));
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Advance(1);
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0));
    t.Play();
    Advance(0.4f);
    EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0)) << "the delay runs again";
    Advance(0.35f);
    ExpectNear(go.transform().position(), {2.5f, 0, 0});
    t.Restart(false);
    Advance(0.1f);
    ExpectNear(go.transform().position(), {1, 0, 0});
}

// Kill stops where the tween is, without the end value or the completion callback.
TEST_F(TweenTest, KillStopsWithoutCompletingAndTheHandleGoesStale) {
    float x = 0;
    bool completed = false, killed = false;
    Tween t = Tweens::Float(0, 1, 1, [&](float v) { x = v; })
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { completed = true; })
                  .OnKill([&] { killed = true; });
    Advance(0);
    Advance(0.5f);
    t.Kill();
    Advance(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(t.IsActive());
    // Every call on a stale handle is harmless, even once its record serves another tween.
    Tween other = Tweens::Float(0, 1, 1, [&](float v) { x = v; });
    t.Complete();
    t.SetLoops(5).Pause();
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_FLOAT_EQ(other.Duration(), 1);
    Tween().Kill();
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndValue) {
    float x = 0;
    int completes = 0;
    Tween t = Tweens::Float(0, 7, 1, [&](float v) { x = v; }).SetLoops(2).OnComplete([&] { ++completes; });
    t.Complete();
    EXPECT_EQ(x, 7);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillTargetEndsOnlyThatTargetsTweens) {
    auto& a = Make("A");
    auto& b = Make("B");
    Tween ta1 = Tweens::Move(a.transform(), {1, 0, 0}, 1);
    Tween ta2 = Tweens::Scale(a.transform(), 2, 1);
    Tween tb = Tweens::Move(b.transform(), {1, 0, 0}, 1);
    float x = 0;
    Tween custom = Tweens::Float(0, 1, 1, [&](float v) { x = v; }).SetTarget(&a.transform());
    EXPECT_TRUE(Tweens::IsTweening(&a.transform()));
    EXPECT_EQ(Tweens::KillTarget(&a.transform()), 3);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&a.transform()));
    EXPECT_EQ(Tweens::KillTarget(&a.transform()), 0);
}

// The target dies half-way: its tweens end quietly, callbacks included, and nothing touches it.
TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    auto& go = Make("Doomed");
    struct Holder : Component {
        float value = 0;
    };
    auto& holder = go.AddComponent<Holder>();
    int calls = 0;
    Tween move = Tweens::Move(go.transform(), {10, 0, 0}, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Tween custom = Tweens::Float(0, 1, 1, [h = &holder](float v) { h->value = v; })
                       .SetTarget(&holder)
                       .OnUpdate([&] { ++calls; });
    Frames(10);
    int before = calls;
    World::Destroy(&go);
    Frames(1);  // destroyed at the end of this frame
    Frames(70);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_LE(calls, before + 1);  // at most the update of the frame in which it was destroyed
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ScaledTweensFreezeWithTheTimeScaleUnscaledOnesDoNot) {
    float scaled = 0, unscaled = 0;
    Tweens::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaledTime();
    Frames(1);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    Time::SetTimeScale(2);
    Frames(6);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
}

TEST_F(TweenTest, AFailingCallbackEndsOnlyItsTweenAndIsLogged) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    float x = 0;
    Tween bad = Tweens::Float(0, 1, 1, [](float) {}).OnUpdate([] { throw std::runtime_error("boom"); });
    // A setter fails as a callback does, also in a frame with nothing but the setter to call.
    Tween badSetter = Tweens::Float(0, 1, 1, [](float v) {
        if (v > 0) throw std::runtime_error("bad value");
    });
    Tween good = Tweens::Float(0, 1, 1, [&](float v) { x = v; }).SetEase(Ease::Linear);
    Advance(0);
    Advance(0.5f);
    Log::RemoveSink(sink);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FALSE(badSetter.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_FLOAT_EQ(x, 0.5f);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(errors[1].find("bad value"), std::string::npos);
}

// Starting and ending tweens reuses the records: the pool stays at the peak count.
TEST_F(TweenTest, RecordsAreReusedOnceTweensEnd) {
    std::size_t pool = tweens.PoolSize();
    float sink = 0;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 100; ++i) Tweens::Float(0, 1, 0.05f, [&](float v) { sink += v; });
        Advance(0);
        Advance(0.1f);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(tweens.PoolSize(), pool);
    EXPECT_GT(sink, 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensWhileTheServiceRuns) {
    float x = 0, y = 0;
    Tween second;
    Tween first = Tweens::Float(0, 1, 0.5f, [&](float v) { x = v; }).OnComplete([&] {
        second = Tweens::Float(0, 1, 0.5f, [&](float v) { y = v; }).SetEase(Ease::Linear);
    });
    Tween victim = Tweens::Float(0, 1, 5, [](float) {});
    first.OnUpdate([&] { victim.Kill(); });
    Advance(0);
    Advance(0.6f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(second.IsActive());
    Advance(0);  // the new tween starts
    Advance(0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(x, 1);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Advance(0);
    Advance(0.4f);
    EXPECT_EQ(calls, 0);
    Advance(0.2f);
    Advance(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace

/*
 * Checks the engine clock, delayed calls and coroutines by stepping frames of known length and
 * looking at what ran. Timed collects events in order, and the routines Steps, Child and Parent
 * write to such a list after each wait. Time scale is static state that the tests change in
 * mid-run, so its value at each Frames call decides how much scaled time passes.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/time/Behaviour.h"
#include "platform/time/Time.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

class Timed : public Behaviour {
public:
    std::vector<std::string> events;
};

struct TimeTest : EngineFixture, ::testing::Test {};

TEST_F(TimeTest, ScaleClampAndFixedSteps) {
    Time::SetTimeScale(0.5f);
    Frames(1, 0.1f);
    // 0.1 s at scale 0.5 gives 0.05 s scaled, while the unscaled reading stays at 0.1.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(1);
    Frames(1, 5.0f);  // a stall is clamped to the maximum delta
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
}

TEST_F(TimeTest, FixedUpdateRunsOncePerTwentyMillisecondsOfScaledTime) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& f = Make("F").AddComponent<Fixed>();
    // The zero-length frame adds no time, so the ten frames after it hold exactly 0.1 s, or five
    // steps of 0.02 s.
    Frames(1, 0);  // Start
    Frames(10, 0.01f);
    EXPECT_EQ(f.steps, 5);
    Time::SetTimeScale(0);
    Frames(10, 0.05f);
    EXPECT_EQ(f.steps, 5);
}

TEST_F(TimeTest, DelayedCallRunsAfterItsDelayAndCanBeCancelledByName) {
    auto& t = Make("T").AddComponent<Timed>();
    t.Invoke("A", 0.5f, [&] { t.events.push_back("A"); });
    t.Invoke("B", 0.5f, [&] { t.events.push_back("B"); });
    t.CancelInvoke("B");
    Frames(29);  // 0.483 s
    EXPECT_TRUE(t.events.empty());
    EXPECT_TRUE(t.IsInvoking("A"));
    // 31 frames make 0.517 s. Stopping at 30 would put the sum right at 0.5 s, where rounding
    // decides.
    Frames(2);
    EXPECT_EQ(t.events, std::vector<std::string>{"A"});
    EXPECT_FALSE(t.IsInvoking("A"));
}

TEST_F(TimeTest, DelayedCallsStandStillAtTimeScaleZeroAndEndWithTheirOwner) {
    auto& a = Make("A").AddComponent<Timed>();
    int calls = 0;
    a.Invoke("X", 0.1f, [&] { ++calls; });
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1);
    World::Destroy(&a.gameObject());
    // Half a second at normal scale, well past the 0.1 s delay, so the call would have run if its
    // owner still lived.
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.delayedCalls().size(), 0u);
}

// Keeps a reference to out across its waits, so the list must outlive the routine; the tests pass
// one held by the component that runs it.
Routine Steps(std::vector<std::string>& out) {
    out.push_back("begin");
    co_await NextFrame{};
    out.push_back("frame");
    co_await WaitSeconds{0.5f};
    out.push_back("seconds");
    co_return;
}

TEST_F(TimeTest, RoutineWaitsAFrameThenScaledSeconds) {
    auto& t = Make("T").AddComponent<Timed>();
    Frames(1);
    auto c = t.StartCoroutine(Steps(t.events));
    EXPECT_EQ(t.events, std::vector<std::string>{"begin"});  // runs at once to its first wait
    Frames(1);
    EXPECT_EQ(t.events.back(), "frame");
    Time::SetTimeScale(0);
    // WaitSeconds counts scaled time, so a hundred frames at scale zero bring it no nearer.
    Frames(100);
    EXPECT_EQ(t.events.back(), "frame");
    Time::SetTimeScale(1);
    Frames(29);
    EXPECT_EQ(t.events.back(), "frame");
    Frames(2);
    EXPECT_EQ(t.events.back(), "seconds");
    EXPECT_TRUE(c.Done());
}

Routine Child(std::vector<std::string>& out) {
    co_await NextFrame{};
    out.push_back("child");
}

// Both references are used again after suspensions, so the caller's list and flag must outlive the
// routine. Awaiting Child holds this routine until Child has finished.
Routine Parent(std::vector<std::string>& out, bool& flag) {
    co_await WaitUntil{[&] { return flag; }};
    out.push_back("condition");
    co_await Child(out);
    out.push_back("after child");
}

TEST_F(TimeTest, RoutineWaitsForAConditionAndAnotherRoutine) {
    auto& t = Make("T").AddComponent<Timed>();
    bool flag = false;
    t.StartCoroutine(Parent(t.events, flag));
    Frames(5);
    EXPECT_TRUE(t.events.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(t.events, std::vector<std::string>{"condition"});
    Frames(3);
    EXPECT_EQ(t.events, (std::vector<std::string>{"condition", "child", "after child"}));
}

TEST_F(TimeTest, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    auto& a = Make("A").AddComponent<Timed>();
    auto& b = Make("B").AddComponent<Timed>();
    auto ca = a.StartCoroutine(Steps(a.events));
    auto cb = b.StartCoroutine(Steps(b.events));
    a.gameObject().SetActive(false);
    World::Destroy(&b.gameObject());
    Frames(60);
    // Deactivation ends the routine instead of pausing it: switched on again for 60 frames, the
    // object still shows only "begin".
    a.gameObject().SetActive(true);
    Frames(60);
    EXPECT_EQ(a.events, std::vector<std::string>{"begin"});
    // The handles can still be asked after their routines have ended, even when the owner is
    // destroyed.
    EXPECT_TRUE(ca.Done());
    EXPECT_TRUE(cb.Done());
    EXPECT_EQ(engine.coroutines().size(), 0u);
}

TEST_F(TimeTest, StoppedRoutineGoesNoFurther) {
    auto& t = Make("T").AddComponent<Timed>();
    auto c = t.StartCoroutine(Steps(t.events));
    t.StopCoroutine(c);
    Frames(60);
    EXPECT_EQ(t.events, std::vector<std::string>{"begin"});
}

}  // namespace

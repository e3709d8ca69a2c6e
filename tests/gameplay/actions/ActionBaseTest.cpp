// The action protocol: lists sent before the effect and depth first, the timer on scaled frame
// time with its pause, resume, stop and loop, skipped entries, and the cut of timer-less loops.
#include <gtest/gtest.h>

#include "ActionScene.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

using namespace actiontest;

namespace {

std::vector<ActionListiner>& ListOf(ActionBase& a, ActionType type) {
    switch (type) {
        case ActionType::PLAY: return a.OnPlayListiners;
        case ActionType::RESUME: return a.OnResumeListiners;
        case ActionType::PAUSE: return a.OnPauseListiners;
        case ActionType::STOP: return a.OnStopListiners;
    }
    return a.OnPlayListiners;
}

struct OperationCase {
    const char* name;
    ActionType type;
    const char* effect;
    bool workAfter;
    float durationAfter;  // with defDuration 2 and 0.5 s already run
};

class ActionOperation : public ::testing::TestWithParam<OperationCase> {};

// Each public operation sets the timer, sends its own list (which reaches B before A's effect)
// and only then runs A's effect; the other three lists stay silent.
TEST_P(ActionOperation, SendsItsListBeforeTheEffect) {
    const auto& c = GetParam();
    ActionScene s;
    auto& a = s.Make("A", 2.0f);
    auto& b = s.Make("B");
    auto& silent = s.Make("Silent");
    for (ActionType t : {ActionType::PLAY, ActionType::RESUME, ActionType::PAUSE, ActionType::STOP})
        ListOf(a, t).push_back(Entry(t == c.type ? b : silent, ActionType::PLAY));
    a.Play();
    s.Frames(2);
    s.journal.lines.clear();

    a.Send(c.type);

    std::vector<std::string> expected = {"B.play", std::string("A.") + c.effect};
    if (c.type == ActionType::PLAY) expected = {"B.play", "A.play"};
    EXPECT_EQ(s.journal.lines, expected);
    EXPECT_EQ(a.isWork, c.workAfter);
    EXPECT_FLOAT_EQ(a.duration, c.durationAfter);
    EXPECT_FLOAT_EQ(a.defDuration, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Operations, ActionOperation,
                         ::testing::Values(OperationCase{"Play", ActionType::PLAY, "play", true, 2.0f},
                                           OperationCase{"Resume", ActionType::RESUME, "resume", true, 1.5f},
                                           OperationCase{"Pause", ActionType::PAUSE, "pause", false, 1.5f},
                                           OperationCase{"Stop", ActionType::STOP, "stop", false, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ActionLists, AreDeliveredDepthFirstInArrayOrder) {
    ActionScene s;
    auto& a = s.Make("A");
    auto& b = s.Make("B");
    auto& c = s.Make("C");
    auto& d = s.Make("D");
    a.OnPlayListiners = {Entry(b, ActionType::PLAY), Entry(c, ActionType::STOP)};
    b.OnPlayListiners = {Entry(d, ActionType::PAUSE)};
    a.Play();
    EXPECT_EQ(s.journal.lines, (std::vector<std::string>{"D.pause", "B.play", "C.stop", "A.play"}));
}

// Empty entries and targets destroyed with their object are skipped; the rest is still sent.
TEST(ActionLists, SkipEmptyAndDestroyedTargets) {
    ActionScene s;
    auto& a = s.Make("A");
    auto& gone = s.Make("Gone");
    auto& kept = s.Make("Kept");
    a.OnPlayListiners = {ActionListiner{}, Entry(gone, ActionType::PLAY), Entry(kept, ActionType::PLAY)};
    engine::World::Destroy(&gone.gameObject());
    s.Frames(1);
    ASSERT_TRUE(a.OnPlayListiners[1].listiner.WasSet());
    a.Play();
    EXPECT_EQ(s.journal.lines, (std::vector<std::string>{"Kept.play", "A.play"}));
}

struct TimerStep {
    int afterFrames;  // engine steps of 0.25 s before the command
    ActionType command;
};

struct TimerCase {
    const char* name;
    float duration;
    bool loop;
    std::vector<TimerStep> script;
    int totalFrames;
    std::vector<std::string> expected;  // "<frame>:<effect>"
};

class ActionTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(ActionTimer, FollowsItsScript) {
    const auto& c = GetParam();
    ActionScene s;
    auto& a = s.Make("A", c.duration, c.loop);
    // A sibling on A's play list shows whether a replay sends the play lists.
    auto& echo = s.Make("Echo");
    a.OnPlayListiners = {Entry(echo, ActionType::PAUSE)};
    std::vector<std::string> seen;
    std::size_t read = 0;
    auto collect = [&](int frame) {
        for (; read < s.journal.lines.size(); ++read) seen.push_back(std::to_string(frame) + ":" + s.journal.lines[read]);
    };
    std::size_t next = 0;
    for (int frame = 0; frame <= c.totalFrames; ++frame) {
        if (frame > 0) s.Frames(1);
        collect(frame);
        while (next < c.script.size() && c.script[next].afterFrames == frame) a.Send(c.script[next++].command);
        collect(frame);
    }
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, ActionTimer,
    ::testing::Values(
        // Duration 0 plays at once and stops on the next frame, not inside Play.
        TimerCase{"ZeroDurationStopsNextFrame", 0, false, {{0, ActionType::PLAY}}, 3,
                  {"0:Echo.pause", "0:A.play", "1:A.stop"}},
        TimerCase{"NegativeDurationAsZero", -1, false, {{0, ActionType::PLAY}}, 2,
                  {"0:Echo.pause", "0:A.play", "1:A.stop"}},
        // Loop with duration 0 replays every frame, play lists included.
        TimerCase{"ZeroLoopReplaysEveryFrame", 0, true, {{0, ActionType::PLAY}}, 2,
                  {"0:Echo.pause", "0:A.play", "1:Echo.pause", "1:A.play", "2:Echo.pause", "2:A.play"}},
        TimerCase{"RunsOutAfterItsDuration", 1.0f, false, {{0, ActionType::PLAY}}, 6,
                  {"0:Echo.pause", "0:A.play", "4:A.stop"}},
        TimerCase{"LoopRestartsFromTheFullDuration", 0.5f, true, {{0, ActionType::PLAY}}, 4,
                  {"0:Echo.pause", "0:A.play", "2:Echo.pause", "2:A.play", "4:Echo.pause", "4:A.play"}},
        // Paused after 0.5 of 1 s, resumed 2 s later: 0.5 s remain.
        TimerCase{"PauseKeepsTheRemainingTime", 1.0f, false,
                  {{0, ActionType::PLAY}, {2, ActionType::PAUSE}, {10, ActionType::RESUME}}, 14,
                  {"0:Echo.pause", "0:A.play", "2:A.pause", "10:A.resume", "12:A.stop"}},
        // A stop resets the time, so a resume runs the full duration, without the play lists.
        TimerCase{"ResumeAfterStopRunsTheFullDuration", 1.0f, false,
                  {{0, ActionType::PLAY}, {2, ActionType::STOP}, {3, ActionType::RESUME}}, 9,
                  {"0:Echo.pause", "0:A.play", "2:A.stop", "3:A.resume", "7:A.stop"}},
        TimerCase{"ResumeFromIdleRunsTheFullDuration", 0.5f, false, {{1, ActionType::RESUME}}, 5,
                  {"1:A.resume", "3:A.stop"}},
        TimerCase{"PlayRestartsARunningTimer", 1.0f, false, {{0, ActionType::PLAY}, {3, ActionType::PLAY}}, 8,
                  {"0:Echo.pause", "0:A.play", "3:Echo.pause", "3:A.play", "7:A.stop"}},
        TimerCase{"StopWhileIdleStillRunsTheEffect", 1.0f, false, {{1, ActionType::STOP}}, 6, {"1:A.stop"}},
        TimerCase{"PausedNeverRunsOut", 0.5f, false, {{0, ActionType::PLAY}, {1, ActionType::PAUSE}}, 20,
                  {"0:Echo.pause", "0:A.play", "1:A.pause"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The timer counts scaled time and only while the action's object is active.
TEST(ActionTimer, StandsStillWhileTimeIsFrozenOrTheObjectInactive) {
    ActionScene s;
    auto& a = s.Make("A", 1.0f);
    a.Play();
    s.Frames(1);
    engine::Time::SetTimeScale(0);
    s.Frames(10);
    EXPECT_FLOAT_EQ(a.duration, 0.75f);
    engine::Time::SetTimeScale(1);
    a.gameObject().SetActive(false);
    s.Frames(10);
    EXPECT_FLOAT_EQ(a.duration, 0.75f);
    EXPECT_EQ(s.journal.Count("A.stop"), 0);
    a.gameObject().SetActive(true);
    s.Frames(3);
    EXPECT_EQ(s.journal.Count("A.stop"), 1);
    EXPECT_FALSE(a.isWork);
    EXPECT_FLOAT_EQ(a.duration, 1.0f);
}

// A play list that plays its own action: cut after a fixed number of repeats, logged with the
// action's name; the next, independent chain is delivered in full.
TEST(ActionLoopGuard, CutsASelfPlayingList) {
    ActionScene s;
    enginetest::LogCapture log;
    auto& a = s.Make("Spinner");
    a.OnPlayListiners = {Entry(a, ActionType::PLAY)};
    a.Play();
    EXPECT_EQ(s.journal.Count("Spinner.play"), ActionBase::kMaxChainRepeats);
    EXPECT_TRUE(log.Contains("ACTION LOOP PLAY of Spinner"));

    auto& b = s.Make("B");
    auto& c = s.Make("C");
    b.OnPlayListiners = {Entry(c, ActionType::PLAY)};
    s.journal.lines.clear();
    b.Play();
    EXPECT_EQ(s.journal.lines, (std::vector<std::string>{"C.play", "B.play"}));
}

// A loop through two actions with two branches each would double its work at every level if
// only the repeating delivery were refused; the whole chain stops instead.
TEST(ActionLoopGuard, StopsABranchingLoopAsAWhole) {
    ActionScene s;
    enginetest::LogCapture log;
    auto& a = s.Make("A");
    auto& b = s.Make("B");
    a.OnStopListiners = {Entry(b, ActionType::STOP), Entry(b, ActionType::STOP)};
    b.OnStopListiners = {Entry(a, ActionType::STOP), Entry(a, ActionType::STOP)};
    a.Stop();
    EXPECT_LE(s.journal.lines.size(), static_cast<std::size_t>(2 * ActionBase::kMaxChainRepeats + 2));
    EXPECT_TRUE(log.Contains("ACTION LOOP STOP of"));
    int errors = 0;
    for (auto& l : log.lines) errors += l.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

// Going back to the same action for another event is no loop, nor is a long chain.
TEST(ActionLoopGuard, LeavesLongAndMixedChainsAlone) {
    ActionScene s;
    enginetest::LogCapture log;
    std::vector<RecordingAction*> chain;
    for (int i = 0; i < 40; ++i) chain.push_back(&s.Make("N" + std::to_string(i)));
    for (int i = 0; i + 1 < 40; ++i) chain[i]->OnPlayListiners = {Entry(*chain[i + 1], ActionType::PLAY)};
    chain[39]->OnPlayListiners = {Entry(*chain[0], ActionType::STOP)};
    chain[0]->Play();
    EXPECT_EQ(s.journal.lines.size(), 41u);
    EXPECT_EQ(s.journal.lines.front(), "N0.stop");
    EXPECT_FALSE(log.Contains("ACTION LOOP"));
}

}  // namespace

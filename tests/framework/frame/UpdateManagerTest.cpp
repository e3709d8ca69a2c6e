/*
 * Drives an UpdateManager through simulated frames and counts the calls that plain listener
 * objects get from its frame, fixed, late and once-a-second passes. The fixture puts the manager
 * on a scene object; tests register stack-allocated listeners with AddTo, step frames of a chosen
 * length and compare counters or recorded frame numbers. Where exact frames matter, StartManager
 * runs first, so that the count begins at a known frame. A separate test at the end checks how
 * CachedBehavior remembers its component lookups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../platform/core/TestSupport.h"
#include "framework/Frame/UpdateManager.h"
#include "platform/time/Time.h"

using namespace Framework::Interfaces;
using Framework::Managers::UpdateManager;

namespace {

// Takes part in all four passes. The once-a-second pass records frame numbers rather than a count,
// so a test can tell in which frame it fired.
struct Listener : ITick, ITickFixed, ITickLate, ITickSec {
    std::vector<long> secFrames;
    int ticks = 0, fixes = 0, lates = 0;
    void Tick() override { ++ticks; }
    void TickFixed() override { ++fixes; }
    void TickLate() override { ++lates; }
    void TickSec() override { secFrames.push_back(engine::Time::frameCount()); }
};

struct FrameOnly : ITick, ITickLate {
    int ticks = 0, lates = 0;
    void Tick() override { ++ticks; }
    void TickLate() override { ++lates; }
};

// EngineFixture is the first base because the initializer of manager already calls its Make.
struct UpdateManagerTest : enginetest::EngineFixture, ::testing::Test {
    UpdateManager& manager = Make("UpdateManager").AddComponent<UpdateManager>();
    long firstFrame = 0;
    // Uses up the manager's first frame with a step of 0, so no game time has passed when
    // firstFrame begins. That frame still runs the frame pass, which is why tick counts in the
    // tests are one higher than the frames they step themselves.
    void StartManager() {
        Frames(1, 0);  // Start runs; this frame's step is 0
        firstFrame = engine::Time::frameCount() + 1;
    }
};

TEST_F(UpdateManagerTest, OnceASecondOnFramesFiveTenFifteenWithQuarterSecondSteps) {
    Listener l;
    manager.AddTo(&l);
    StartManager();
    Frames(15, 0.25f);
    // Four steps of 0.25 s make exactly 1 s, which is not yet enough; the pass fires on the fifth
    // frame. The next ones come five frames later each, so the extra quarter second is not carried
    // over.
    std::vector<long> expected = {firstFrame + 4, firstFrame + 9, firstFrame + 14};
    EXPECT_EQ(l.secFrames, expected);
    EXPECT_EQ(l.ticks, 16);
}

// In the frame the once-a-second pass fires, it comes before that frame's Tick.
TEST_F(UpdateManagerTest, TickSecComesBeforeTickInTheFrameItFires) {
    struct Ordered : ITick, ITickSec {
        std::vector<std::string> calls;
        void Tick() override { calls.push_back("tick@" + std::to_string(engine::Time::frameCount())); }
        void TickSec() override { calls.push_back("sec@" + std::to_string(engine::Time::frameCount())); }
    } l;
    manager.AddTo(&l);
    StartManager();
    Frames(5, 0.25f);
    const std::string fired = std::to_string(firstFrame + 4);
    auto sec = std::find(l.calls.begin(), l.calls.end(), "sec@" + fired);
    ASSERT_NE(sec, l.calls.end());
    ASSERT_NE(sec + 1, l.calls.end());
    EXPECT_EQ(*(sec + 1), "tick@" + fired);
    // Stepping back from sec is valid because earlier frames have already logged their ticks. The
    // neighbour being the previous frame's tick shows that this frame's Tick had not run yet.
    EXPECT_EQ(*(sec - 1), "tick@" + std::to_string(firstFrame + 3));
}

TEST_F(UpdateManagerTest, ObjectWithTwoRhythmsIsCalledOncePerMatchingPass) {
    FrameOnly f;
    manager.AddTo(&f);
    StartManager();
    Frames(1);
    EXPECT_EQ(f.ticks, 2);
    EXPECT_EQ(f.lates, 2);
}

TEST_F(UpdateManagerTest, DuplicatesAreCalledTwiceAndOneRemoveLeavesOne) {
    FrameOnly f;
    manager.AddTo(&f);
    manager.AddTo(&f);
    // StartManager is not used here: the very first frame already runs the pass, and the two
    // entries give two calls.
    Frames(1);
    EXPECT_EQ(f.ticks, 2);
    manager.RemoveFrom(&f);
    Frames(1);
    EXPECT_EQ(f.ticks, 3);
}

TEST_F(UpdateManagerTest, AtTimeScaleZeroOnlyTheFramePassRuns) {
    Listener l;
    manager.AddTo(&l);
    StartManager();
    engine::Time::SetTimeScale(0);
    // 600 frames of 0.1 s are a minute of unscaled time, plenty for fixed and once-a-second passes
    // if they ignored the time scale.
    Frames(600, 0.1f);
    EXPECT_TRUE(l.secFrames.empty());
    EXPECT_EQ(l.fixes, 0);
    EXPECT_EQ(l.ticks, 601);
}

TEST_F(UpdateManagerTest, NothingRunsAfterTheActiveSceneChanged) {
    Listener l;
    manager.AddTo(&l);
    StartManager();
    auto& other = engine.world().CreateScene("Other");
    engine.world().CompleteLoad(other);
    engine.scenes().SetActiveScene(other);
    // Taken after the scene switch, so a single further call would show. The 120 frames cover 2.4
    // s, long enough for the slower passes too.
    int ticks = l.ticks, lates = l.lates;
    Frames(120, 0.02f);
    EXPECT_TRUE(manager.OnSceneChanged);
    EXPECT_EQ(l.ticks, ticks);
    EXPECT_EQ(l.lates, lates);
    EXPECT_EQ(l.fixes, 0);
    EXPECT_EQ(manager.ticks.size(), 1u);  // the lists still hold it
}

TEST_F(UpdateManagerTest, ChangesDuringAPassFollowTheIndexWalk) {
    // Appended during a pass: called in that pass. Removed: the entry that slides into the
    // current slot is skipped this time.
    struct Adder : ITick {
        UpdateManager* m;
        ITick* extra;
        bool done = false;
        void Tick() override {
            // Without this guard each pass would append another entry.
            if (!done) {
                done = true;
                m->AddTo(extra);
            }
        }
    };
    struct Remover : ITick {
        UpdateManager* m;
        int calls = 0;
        void Tick() override {
            ++calls;
            m->RemoveFrom(this);
        }
    };
    FrameOnly extra, afterRemover;
    Adder adder{};
    adder.m = &manager;
    adder.extra = &extra;
    Remover remover{};
    remover.m = &manager;
    manager.AddTo(&adder);
    manager.AddTo(&remover);
    manager.AddTo(&afterRemover);
    // One pass, called directly. Slot 0 appends extra, giving adder, remover, afterRemover, extra.
    // Slot 1 removes remover, so afterRemover slides into slot 1 while the walk goes on to slot 2,
    // which is now extra.
    manager.Tick();
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(afterRemover.ticks, 0);
    EXPECT_EQ(extra.ticks, 1);
}

TEST_F(UpdateManagerTest, DestroyClearsTheLists) {
    FrameOnly f;
    manager.AddTo(&f);
    // Destruction takes effect only once the next frame has run, so that frame still calls f and
    // the one after it does not.
    engine::World::Destroy(&manager.gameObject());
    Frames(1);
    EXPECT_EQ(f.ticks, 1);
    Frames(1);
    EXPECT_EQ(f.ticks, 1);
}

}  // namespace

#include "framework/Frame/CachedBehavior.h"

namespace {

class Cacher : public Framework::Common::CachedBehavior {};

// The first question for a component fixes the answer, null included, so components have to be
// added before a behavior first asks for them.
TEST(CachedBehavior, LooksUpOnceAndKeepsEvenAnEmptyResult) {
    enginetest::EngineFixture f;
    auto& go = f.Make("Body");
    auto& cacher = go.AddComponent<Cacher>();
    EXPECT_EQ(cacher.CachedTransform(), &go.transform());
    EXPECT_EQ(cacher.CachedGameObject(), &go);
    EXPECT_EQ(cacher.CachedRigidBody2D(), nullptr);
    EXPECT_EQ(cacher.CachedRectTransform(), nullptr);
    go.AddComponent<engine::Rigidbody2D>();
    auto& source = go.AddComponent<engine::AudioSource>();
    EXPECT_EQ(cacher.CachedRigidBody2D(), nullptr);  // the empty answer was kept
    EXPECT_EQ(cacher.CachedAudioSource(), &source);  // first asked after it was added
}

}  // namespace

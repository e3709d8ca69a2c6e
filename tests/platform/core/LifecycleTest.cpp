/*
 * Runs whole engine frames and checks when component callbacks fire, how destruction and
 * reparenting take effect, and what the lookups see. Recorder components append a line per
 * callback to the test's log through one global pointer, so order is checked by comparing lists of
 * strings. Awake and OnEnable come straight from the call that adds or activates, while Start and
 * the update callbacks wait for a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSupport.h"
#include "platform/core/Transform.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Points at the log of the running test. The fixture's constructor must set it before a Recorder
// is made, since the callbacks write through it unchecked.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    std::string label = "R";
    void Awake() override { journal->push_back(label + ".Awake"); }
    void OnEnable() override { journal->push_back(label + ".OnEnable"); }
    void Start() override { journal->push_back(label + ".Start"); }
    void FixedUpdate() override { journal->push_back(label + ".FixedUpdate"); }
    void Update() override { journal->push_back(label + ".Update"); }
    void LateUpdate() override { journal->push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal->push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal->push_back(label + ".OnDestroy"); }
};

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class CountingUpdate : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

struct LifecycleTest : EngineFixture, ::testing::Test {
    std::vector<std::string> log;
    LifecycleTest() { journal = &log; }
    // Members are destroyed before base classes, so the log would be gone by the time the engine
    // in EngineFixture is torn down. Shutting down here lets late callbacks such as OnDestroy
    // still write to it.
    ~LifecycleTest() override { engine.Shutdown(); }  // before the journal goes
};

TEST_F(LifecycleTest, CallbacksRunInTheUsualOrder) {
    auto& go = Make("A");
    go.AddComponent<Recorder>();
    // A frame of 0.02 seconds is long enough for one fixed step, hence the single FixedUpdate,
    // which comes ahead of Update.
    Frames(1, 0.02f);
    go.SetActive(false);
    // The object goes at the end of the next frame, which brings OnDestroy; OnDisable isn't
    // repeated because the object is already inactive.
    World::Destroy(&go);
    Frames(1, 0.0f);
    std::vector<std::string> expected = {"R.Awake", "R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update",
                                         "R.LateUpdate", "R.OnDisable", "R.OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    auto& parent = Make("P");
    parent.SetActive(false);
    auto& child = Make("C", &parent);
    child.AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    Frames(1);
    EXPECT_EQ(log.back(), "R.LateUpdate");
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNext) {
    struct LateRecorder : Recorder {
        // Set in the constructor because Awake runs inside AddComponent, before the caller could
        // change the label.
        LateRecorder() { label = "L"; }
    };
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            World::Current().CreateGameObject("Late").AddComponent<LateRecorder>();
        }
    };
    Make("S").AddComponent<Spawner>();
    Frames(2, 0.005f);  // short frames: no fixed step yet
    // Awake and OnEnable happen in the first frame, within AddComponent, and the rest in the
    // second. Starting at once would have given two L.Update lines.
    EXPECT_EQ(log, (std::vector<std::string>{"L.Awake", "L.OnEnable", "L.Start", "L.Update", "L.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectIsSeenAsGoneThroughObjRefAfterTheFrame) {
    auto& go = Make("Doomed");
    auto& rec = go.AddComponent<Recorder>();
    ObjRef<GameObject> objRef(&go);
    ObjRef<Recorder> compRef(&rec);
    World::Destroy(&go);
    EXPECT_TRUE(objRef);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(objRef);
    EXPECT_TRUE(compRef == nullptr);
    EXPECT_TRUE(objRef.WasSet());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto& go = Make("Keep");
    auto& rec = go.AddComponent<Recorder>();
    ObjRef<Recorder> ref(&rec);
    World::Destroy(&rec);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(World::Current().Find("Keep"), &go);
}

// Removals leave gaps that the list closes only now and then: whatever the mix of removals
// before and after a closing, the survivors and newcomers keep updating, oldest first.
TEST_F(LifecycleTest, UpdatesKeepTheirOrderAcrossRemovalsAndAdditions) {
    std::vector<GameObject*> made;
    auto add = [&](int n) {
        auto& go = Make("O" + std::to_string(n));
        go.AddComponent<Recorder>().label = std::to_string(n);
        made.push_back(&go);
    };
    for (int n = 0; n < 8; ++n) add(n);
    Frames(1);
    // Object n sits at index n of made, and entries stay after a removal, so the indexes remain
    // valid. Of 0 to 7 this leaves 2, 4 and 7; adding 8 and 9 and then removing 2 and 9 leaves 4,
    // 7 and 8.
    for (int n : {1, 3, 5, 6, 0}) engine.world().DestroyImmediate(made[static_cast<std::size_t>(n)]);
    add(8);
    add(9);
    for (int n : {2, 9}) engine.world().DestroyImmediate(made[static_cast<std::size_t>(n)]);
    log.clear();
    Frames(2, 0.005f);  // short frames: no fixed step
    std::vector<std::string> updates;
    for (auto& line : log)
        if (line.ends_with(".Update")) updates.push_back(line);
    EXPECT_EQ(updates, (std::vector<std::string>{"4.Update", "7.Update", "8.Update", "4.Update", "7.Update", "8.Update"}));
}

TEST_F(LifecycleTest, ExceptionInOneComponentDoesNotStopTheOthers) {
    enginetest::LogCapture capture;
    auto& bad = Make("Faulty");
    bad.AddComponent<Thrower>();
    // Made after the thrower, so its update comes later in the same frame and would be lost if the
    // exception ended the pass.
    auto& good = Make("Healthy").AddComponent<CountingUpdate>();
    Frames(3);
    EXPECT_EQ(good.updates, 3);
    EXPECT_TRUE(capture.Contains("Faulty"));
    EXPECT_TRUE(capture.Contains("Update"));
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAndNeverZero) {
    auto& a = Make("A");
    auto& b = Make("B");
    auto& c = a.AddComponent<Recorder>();
    EXPECT_NE(a.GetInstanceID(), 0);
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    EXPECT_NE(c.GetInstanceID(), a.GetInstanceID());
    EXPECT_EQ(Object::FindByInstanceID(b.GetInstanceID()), &b);
}

TEST_F(LifecycleTest, LookUpsByNameTagAndType) {
    auto& root = Make("Root");
    auto& hero = Make("Hero", &root);
    hero.SetTag("Hero");
    hero.AddComponent<CountingUpdate>();
    auto& hidden = Make("Hidden", &root);
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    World& w = World::Current();
    EXPECT_EQ(w.Find("Hero"), &hero);
    EXPECT_EQ(w.Find("/Root/Hero"), &hero);
    // Hidden is inactive, and this lookup skips it; the type queries below do the same unless
    // given true.
    EXPECT_EQ(w.Find("Hidden"), nullptr);
    EXPECT_EQ(w.FindWithTag("Hero"), &hero);
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(w.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<CountingUpdate>(), hero.GetComponent<CountingUpdate>());
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPositionWhenAsked) {
    auto& a = Make("A");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetLocalScale({2, 2, 2});
    auto& b = Make("B");
    b.transform().SetPosition({12, 4, 0});
    b.SetParent(&a, true);
    EXPECT_NEAR(b.transform().position().x, 12, 1e-4);
    // World x 12 under a parent at 10 with scale 2 becomes local (12 - 10) / 2 = 1. Detaching with
    // false then keeps that local value, so the world x drops to 1.
    EXPECT_NEAR(b.transform().localPosition().x, 1, 1e-4);
    b.SetParent(nullptr, false);
    EXPECT_NEAR(b.transform().position().x, 1, 1e-4);
}

TEST_F(LifecycleTest, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 90}, Vector3{30, 45, 60}, Vector3{0, 180, 0}, Vector3{350, 10, 270}}) {
        // Several angle triples can describe one rotation, so the rotations are compared, not the
        // numbers.
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        Quaternion q1 = Quaternion::Euler(e), q2 = Quaternion::Euler(back);
        EXPECT_LT(Quaternion::Angle(q1, q2), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

}  // namespace

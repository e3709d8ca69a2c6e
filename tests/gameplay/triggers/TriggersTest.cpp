// The level's entry points: awake and start triggers, the control point's reach (0.15 units,
// once), the buttons with their tag filters, the sliding and the swinging door.
#include <gtest/gtest.h>

#include "../actions/ActionScene.h"
#include "gameplay/triggers/HeroReachControllPointTrigger.h"
#include "gameplay/triggers/InteractiveButton2D.h"
#include "gameplay/triggers/InteractiveButton3D.h"
#include "gameplay/triggers/InteractiveGate.h"
#include "gameplay/triggers/InteractiveGateRotate.h"
#include "gameplay/triggers/LevelAwakeTrigger.h"
#include "gameplay/triggers/LevelStartTrigger.h"
#include "levels/LevelStarter.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Colliders3D.h"
#include "platform/physics/PhysicsSystem.h"

using namespace actiontest;

namespace {

// A trigger on a detached object, fields set, then made live as level content is.
template <class T>
T& MakeTrigger(ActionScene& s, const std::string& name, RecordingAction& listener, engine::Vector3 at = {},
               ActionType type = ActionType::PLAY) {
    // The object stays outside the world until its position and list are set, so the trigger
    // cannot start with half of its fields.
    auto go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    T& t = go->AddComponent<T>();
    // The list begins with an entry that names no action, so every test made through here also
    // needs the trigger to get past it to the real listener.
    t.listiners = {ActionListiner{}, Entry(listener, type)};
    // Ownership of the object passes to the world here. The reference to the trigger stays good,
    // because only the pointer moves and not the component.
    s.engine.world().Attach(std::move(go), s.scene);
    return t;
}

// Call it before making a control point that should see the hero: a point does not notice one
// tagged after it has looked.
engine::GameObject& MakeHero(ActionScene& s, engine::Vector3 at) {
    auto& hero = s.engine.world().CreateGameObject("Hero");
    hero.SetTag("Hero");
    hero.transform().SetPosition(at);
    return hero;
}

// The hero's place is an offset from the point, not a world position: {0.15, 0, 0} with the point
// at {2, 1, 0} puts him at {2.15, 1, 0}.
struct ReachCase {
    const char* name;
    engine::Vector3 hero;
    bool fires;
};

class ControlPointReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ControlPointReach, FiresWithinReach) {
    const auto& c = GetParam();
    ActionScene s;
    auto& walk = s.Make("Panel");
    // The point sits away from the origin, so the distance is measured between the two.
    engine::Vector3 point{2, 1, 0};
    // The sum rounds in float: 2 + 0.15 is stored as about 2.1500001, so the case at the reach
    // arrives a hair over 0.15 and must still fire.
    MakeHero(s, point + c.hero);
    auto& trigger = MakeTrigger<HeroReachControllPointTrigger>(s, "Point", walk, point);
    s.Frames(2);
    EXPECT_EQ(s.journal.Count("Panel.play"), c.fires ? 1 : 0);
    // The trigger counts as working while it waits and stops when it fires, so the flag is the
    // opposite of the expected result.
    EXPECT_EQ(trigger.isWork, !c.fires);
    EXPECT_NEAR(trigger.dist, std::sqrt(c.hero.x * c.hero.x + c.hero.y * c.hero.y + c.hero.z * c.hero.z), 1e-5);
}

// The cases sit on both sides of the limit, 0.15 and 0.151. In the depth case the hero is exactly
// on the point when seen from the front, so only a distance that includes z keeps it from firing.
INSTANTIATE_TEST_SUITE_P(Distances, ControlPointReach,
                         ::testing::Values(ReachCase{"OnThePoint", {0, 0, 0}, true},
                                           ReachCase{"AtTheReach", {0.15f, 0, 0}, true},
                                           ReachCase{"JustOutside", {0.151f, 0, 0}, false},
                                           ReachCase{"AtTheReachBelow", {0, -0.15f, 0}, true},
                                           ReachCase{"DepthCounts", {0, 0, 0.151f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once fired the point stays done, even when the hero walks off and back.
TEST(ControlPointReach, FiresOnceInTheLifeOfTheLevel) {
    ActionScene s;
    auto& panel = s.Make("Panel");
    auto& hero = MakeHero(s, {1, 0, 0});
    MakeTrigger<HeroReachControllPointTrigger>(s, "Point", panel);
    s.Frames(2);
    EXPECT_EQ(s.journal.Count("Panel.play"), 0);
    hero.transform().SetPosition({0.1f, 0, 0});
    // He stays in reach for several frames, so a trigger that fired on each frame in reach would
    // push the final count above 1.
    s.Frames(3);
    hero.transform().SetPosition({1, 0, 0});
    s.Frames(1);
    hero.transform().SetPosition({0, 0, 0});
    s.Frames(3);
    EXPECT_EQ(s.journal.Count("Panel.play"), 1);
}

TEST(ControlPointReach, WithoutAHeroNeverFires) {
    ActionScene s;
    auto& panel = s.Make("Panel");
    auto& trigger = MakeTrigger<HeroReachControllPointTrigger>(s, "Point", panel);
    MakeHero(s, {0, 0, 0});  // tagged only after the point looked for it
    // The hero stands right on the point, so distance cannot be what keeps it silent. The point
    // looks for him once and does not try again on later frames.
    s.Frames(3);
    EXPECT_EQ(s.journal.Count("Panel.play"), 0);
    EXPECT_TRUE(trigger.isWork);
}

TEST(LevelTriggers, AwakeFiresOnceWhenStarted) {
    ActionScene s;
    auto& walk = s.Make("Walk");
    // The entry asks for a stop instead of the usual play, which shows that the trigger passes on
    // the entry's own type.
    MakeTrigger<LevelAwakeTrigger>(s, "Awake", walk, {}, ActionType::STOP);
    // Attaching alone fires nothing; the list runs with the frames that follow.
    EXPECT_EQ(s.journal.Count("Walk.stop"), 0);
    s.Frames(3);
    // Comparing the whole journal rules out a second firing as well as a play sent in place of the
    // stop.
    EXPECT_EQ(s.journal.lines, (std::vector<std::string>{"Walk.stop"}));
}

// Every start the starter announces plays the list again; a trigger that is gone hears none.
TEST(LevelTriggers, StartFiresOnEveryLevelStart) {
    // The starter is made before the scene because the scene's bindings need its address. Its
    // object joins the world only afterwards, and the pointer stays valid through that move.
    auto starterObject = engine::GameObject::Create("Starter");
    starterObject->SetActive(false);  // only its event is used here
    LevelStarter* starter = &starterObject->AddComponent<LevelStarter>();
    ActionScene s([&](di::Container& c) { c.BindInstance<LevelStarter>(starter); });
    s.engine.world().Attach(std::move(starterObject), s.scene);
    auto& walk = s.Make("Walk");
    auto& trigger = MakeTrigger<LevelStartTrigger>(s, "Start", walk);
    s.Frames(1);
    // Running a frame plays nothing by itself, so the two plays counted below come from the two
    // announcements.
    EXPECT_EQ(s.journal.Count("Walk.play"), 0);
    starter->LevelStarted.Invoke();
    starter->LevelStarted.Invoke();
    EXPECT_EQ(s.journal.Count("Walk.play"), 2);
    engine::World::Destroy(&trigger.gameObject());
    // The frame lets the destruction finish before the starter announces again. The count then
    // stays at 2.
    s.Frames(1);
    starter->LevelStarted.Invoke();
    EXPECT_EQ(s.journal.Count("Walk.play"), 2);
}

// Counts its interactions.
class Door : public engine::Behaviour, public IInteractiveObject {
public:
    int interactions = 0;
    void Interact() override { ++interactions; }
};

// A button area at the origin and a body that walks in and out of it `passes` times.
struct ButtonWorld {
    // The scene must be declared before the physics, which is built from its engine. Members are
    // destroyed in reverse order, so the physics also goes first.
    ActionScene s;
    engine::PhysicsSystem physics{s.engine};
    Door* door = nullptr;
    engine::GameObject* body = nullptr;

    // Call it once before Passes, since it sets the door and the body that the rest of the struct
    // uses.
    template <class Button>
    Button& Make(bool twoD, std::vector<std::string> tags, std::string bodyTag) {
        door = &s.engine.world().CreateGameObject("Door").AddComponent<Door>();
        auto& area = s.engine.world().CreateGameObject("Button");
        if (twoD) area.AddComponent<engine::BoxCollider2D>().isTrigger = true;
        else area.AddComponent<engine::BoxCollider>().isTrigger = true;
        auto& button = area.AddComponent<Button>();
        // The button is given the door's object rather than the component, so it has to find the
        // interactive part on it by itself.
        button.ineractableObject = &door->gameObject();
        button.collisionTags = std::move(tags);
        body = &s.engine.world().CreateGameObject("Body");
        body->SetTag(std::move(bodyTag));
        body->transform().SetPosition({5, 0, 0});
        if (twoD) {
            body->AddComponent<engine::CircleCollider2D>();
            // Without gravity the body stays where Passes puts it.
            body->AddComponent<engine::Rigidbody2D>().gravityScale = 0;
        } else {
            body->AddComponent<engine::SphereCollider>();
            body->AddComponent<engine::Rigidbody>();
        }
        // This frame runs with the body still outside, so the first pass is a real entry and not a
        // contact that was there from the start.
        s.Frames(1);
        return button;
    }
    // Each position gets its own frame. Moving in and out within one frame would let the physics
    // see only the last place, and the entry would be lost. Three passes therefore give three
    // entries.
    void Passes(int n) {
        for (int i = 0; i < n; ++i) {
            body->transform().SetPosition({0, 0, 0});
            s.Frames(1);
            body->transform().SetPosition({5, 0, 0});
            s.Frames(1);
        }
    }
};

// The used flag is read only for 2D buttons and the multiply flag only for 3D ones; in the other
// rows they have no effect.
struct ButtonCase {
    const char* name;
    bool twoD;
    bool usedAtStart;
    bool multiply;
    std::vector<std::string> tags;
    std::string bodyTag;
    int passes;
    int interactions;
};

class Button : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(Button, OperatesItsDoor) {
    const auto& c = GetParam();
    ButtonWorld w;
    if (c.twoD) {
        auto& b = w.Make<InteractiveButton2D>(true, c.tags, c.bodyTag);
        // Set on the live button after its first frame but before any contact, so it must block
        // the very first entry.
        b.isUsed = c.usedAtStart;
    } else {
        w.Make<InteractiveButton3D>(false, c.tags, c.bodyTag).multiplyButton = c.multiply;
    }
    w.Passes(c.passes);
    EXPECT_EQ(w.door->interactions, c.interactions);
}

// An empty tag list lets every body in; otherwise one matching tag is enough. Three passes give 1
// interaction on a single-use button and 3 on a multiple one. The button already used has no tag
// filter, so its 0 comes from the flag alone.
INSTANTIATE_TEST_SUITE_P(
    Contacts, Button,
    ::testing::Values(ButtonCase{"TwoDOnce", true, false, false, {}, "Box", 3, 1},
                      ButtonCase{"TwoDUsedByTheDesignerNever", true, true, false, {}, "Hero", 3, 0},
                      ButtonCase{"TwoDMatchingTag", true, false, false, {"Box", "Hero"}, "Hero", 1, 1},
                      ButtonCase{"TwoDOtherTag", true, false, false, {"Box"}, "Hero", 2, 0},
                      ButtonCase{"ThreeDEveryEntry", false, false, true, {}, "Anything", 3, 3},
                      ButtonCase{"ThreeDSingleUse", false, false, false, {}, "Anything", 3, 1},
                      ButtonCase{"ThreeDOtherTag", false, false, true, {"Hero"}, "Box", 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene comes first because the three references are filled from its world. Open is at height
// 2 and closed at 0, so the gate's y tells how far it has moved.
struct Doorway {
    ActionScene s;
    engine::GameObject& gate = s.engine.world().CreateGameObject("Gate");
    engine::GameObject& open = s.engine.world().CreateGameObject("Open");
    engine::GameObject& closed = s.engine.world().CreateGameObject("Closed");
    Doorway() {
        open.transform().SetPosition({0, 2, 0});
        closed.transform().SetPosition({0, 0, 0});
    }
};

// The sliding door starts at its designed position and ignores a second interaction while it
// moves; once there it can be operated again.
TEST(InteractiveGate, IgnoresInteractionsWhileMoving) {
    Doorway d;
    auto& door = d.s.engine.world().CreateGameObject("Door").AddComponent<InteractiveGate>();
    door.gate = &d.gate;
    door.openGatePos = &d.open;
    door.closedGateTransform = &d.closed;
    door.openSpeedTime = 0.5f;
    door.closeSpeedTime = 1.0f;
    d.s.Frames(1);
    // The test never placed the gate, so the height of 2 comes from the door, which starts out
    // open.
    EXPECT_FLOAT_EQ(d.gate.transform().position().y, 2);

    door.Interact();
    d.s.Frames(2);
    door.Interact();  // still closing
    // The flag turns at the start of the movement, not at its end. Had the second interaction been
    // accepted, it would read open again.
    EXPECT_FALSE(door.isOpened);
    EXPECT_TRUE(door.isWorking);
    EXPECT_GT(d.gate.transform().position().y, 0.1f);
    // Closing takes 1 s: it must outlast the first two frames and be over after five in all.
    d.s.Frames(3);
    EXPECT_NEAR(d.gate.transform().position().y, 0, 1e-5);
    EXPECT_FALSE(door.isWorking);

    door.Interact();
    // Opening takes only 0.5 s, so three frames are enough to finish it.
    d.s.Frames(3);
    EXPECT_NEAR(d.gate.transform().position().y, 2, 1e-5);
    EXPECT_TRUE(door.isOpened);
}

// The swinging door reverses at once; it ends where the last interaction sent it.
TEST(InteractiveGateRotate, ReversesAtOnce) {
    // Only the gate of the doorway is used here; this door turns it between two angles about x and
    // needs no target objects.
    Doorway d;
    auto& door = d.s.engine.world().CreateGameObject("Door").AddComponent<InteractiveGateRotate>();
    door.gate = &d.gate;
    door.isOpened = false;
    door.openRotateValue = 60;
    door.closeRotateValue = 0;
    door.openTime = 1.0f;
    door.closeTime = 1.0f;
    d.s.Frames(1);
    EXPECT_NEAR(d.gate.transform().localEulerAngles().x, 0, 1e-4);

    door.Interact();  // opening
    d.s.Frames(2);
    float halfway = d.gate.transform().localEulerAngles().x;
    // The wide bounds accept any easing of the turn and rule out only one that has hardly begun or
    // is nearly done.
    EXPECT_GT(halfway, 5);
    EXPECT_LT(halfway, 55);
    door.Interact();  // closing, while the opening still runs
    EXPECT_FALSE(door.isOpened);
    // Eight frames leave time for both turns. An opening that kept running would end at 60, so an
    // angle of 0 shows that the closing took its place.
    d.s.Frames(8);
    EXPECT_NEAR(d.gate.transform().localEulerAngles().x, 0, 1e-3);
}

}  // namespace

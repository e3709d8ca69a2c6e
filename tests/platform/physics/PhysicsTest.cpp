#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsHandlers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// Records every trigger notification its object gets, with the other object's tag.
class TriggerLog : public Component, public ITriggerHandler2D, public ITriggerHandler {
public:
    std::vector<std::string> seen;
    void OnTriggerEnter2D(Collider2D& other) override { seen.push_back("enter " + other.tag()); }
    void OnTriggerExit2D(Collider2D& other) override { seen.push_back("exit " + other.tag()); }
    void OnTriggerEnter(Collider& other) override { seen.push_back("enter3 " + other.tag()); }
    void OnTriggerExit(Collider& other) override { seen.push_back("exit3 " + other.tag()); }
};

// Moves its object along x by `speed` units a second (as a walking hero would).
class Walk : public Component {
public:
    float speed = 0;
    void Update() override { transform().Translate({speed / 60.0f, 0, 0}); }
};

struct PhysicsFixture : ::testing::Test {
    Engine engine;
    InputSystem input{engine};
    EventSystem events{engine};
    PhysicsSystem physics{engine};
    Scene& scene = engine.world().CreateScene("Test");
    PhysicsFixture() {
        Screen::SetSize(1080, 1920);
        engine.world().CompleteLoad(scene);
        physics.sendStay = false;
    }
    ~PhysicsFixture() override { Physics2D::IgnoreLayerCollision(8, 9, false); }
    GameObject& Object(const std::string& name, Vector3 at, const std::string& tag = "Untagged") {
        auto& go = engine.world().CreateGameObject(name);
        go.transform().SetPosition(at);
        go.SetTag(tag);
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
    }
    // A press and its release at a screen point, a frame each.
    void Tap(Vector2 at) {
        input.state().Press(at);
        Frames(1);
        input.state().Release(at);
        Frames(1);
    }
    // A trigger on a body at the origin, tagged Hero, and what it is told.
    TriggerLog& TriggerHero() {
        auto& hero = Object("Hero", {0, 0, 0}, "Hero");
        hero.AddComponent<CircleCollider2D>().isTrigger = true;
        hero.AddComponent<Rigidbody2D>();
        return hero.AddComponent<TriggerLog>();
    }
    // A box collider tagged Box on the child of an object named Holder, both at the origin.
    GameObject& BoxInHolder() {
        auto& holder = Object("Holder", {0, 0, 0});
        auto& box = engine.world().CreateGameObject("Box", &holder);
        box.SetTag("Box");
        box.AddComponent<BoxCollider2D>();
        return box;
    }
};

enum class Shape { Circle2D, Box2D, Box3D, Sphere3D };

void AddCollider(GameObject& go, Shape shape, bool trigger) {
    switch (shape) {
        case Shape::Circle2D: go.AddComponent<CircleCollider2D>().isTrigger = trigger; break;
        case Shape::Box2D: go.AddComponent<BoxCollider2D>().isTrigger = trigger; break;
        case Shape::Box3D: go.AddComponent<BoxCollider>().isTrigger = trigger; break;
        case Shape::Sphere3D: go.AddComponent<SphereCollider>().isTrigger = trigger; break;
    }
}

// Two objects moving towards each other: which kinds of collider and body notify. The hero's
// collider is never a trigger; a body goes on the hero with the dimensions of its collider.
struct ContactCase {
    const char* name;
    Shape hero;
    bool heroBody;
    Shape button;
    bool buttonTrigger;
    bool notifies;
    bool layersIgnored = false;  // the hero on layer 8, the button on 9, and 8 ignores 9
};

void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.name; }

class TriggerContacts : public PhysicsFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(TriggerContacts, MovingObjectsMeetOnceAndPartOnce) {
    const auto& c = GetParam();
    auto& hero = Object("Hero", {-3, 0, 0}, "Hero");
    auto& button = Object("Button", {3, 0, 0}, "Pressable");
    hero.AddComponent<Walk>().speed = 3;
    button.AddComponent<Walk>().speed = -3;
    auto& heroLog = hero.AddComponent<TriggerLog>();
    auto& buttonLog = button.AddComponent<TriggerLog>();
    if (c.layersIgnored) {
        hero.SetLayer(8);
        button.SetLayer(9);
        Physics2D::IgnoreLayerCollision(8, 9);
    }
    AddCollider(hero, c.hero, false);
    if (c.heroBody && (c.hero == Shape::Circle2D || c.hero == Shape::Box2D)) hero.AddComponent<Rigidbody2D>();
    else if (c.heroBody) hero.AddComponent<Rigidbody>();
    AddCollider(button, c.button, c.buttonTrigger);
    Frames(30);  // half a second: 1.5 units each, still 3 apart
    EXPECT_TRUE(heroLog.seen.empty());
    Frames(60);  // they cross
    Frames(60);  // and part
    if (!c.notifies) {
        EXPECT_TRUE(heroLog.seen.empty());
        EXPECT_TRUE(buttonLog.seen.empty());
        return;
    }
    bool is3D = hero.GetComponent<Collider>() != nullptr;
    std::string enter = is3D ? "enter3 " : "enter ", exit = is3D ? "exit3 " : "exit ";
    EXPECT_EQ(heroLog.seen, (std::vector<std::string>{enter + "Pressable", exit + "Pressable"}));
    EXPECT_EQ(buttonLog.seen, (std::vector<std::string>{enter + "Hero", exit + "Hero"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerContacts,
    ::testing::Values(ContactCase{"BoxTriggerMeetsCircleOnABody", Shape::Circle2D, true, Shape::Box2D, true, true},
                      ContactCase{"SphereTriggerMeetsBoxOnABody", Shape::Box3D, true, Shape::Sphere3D, true, true},
                      ContactCase{"NoTriggerNoNotification", Shape::Circle2D, true, Shape::Box2D, false, false},
                      ContactCase{"NoRigidbodyNoNotification", Shape::Circle2D, false, Shape::Box2D, true, false},
                      ContactCase{"TwoDimensionsNeverMeetThree", Shape::Circle2D, true, Shape::Sphere3D, true, false},
                      ContactCase{"IgnoredLayers", Shape::Circle2D, true, Shape::Box2D, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider that stops being live, by each way there is, leaves its contact as one that moved
// away would (a destroyed one without a word); live again, it meets anew. The steps keep their
// own list of live colliders, so each way must reach that list.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject& box, bool live)> set;
    bool exitTold = true;
};

class ColliderLeaves : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ColliderLeaves, ItsContactEndsAndComesBack) {
    auto& log = TriggerHero();
    auto& box = BoxInHolder();
    Frames(5);
    ASSERT_EQ(log.seen, (std::vector<std::string>{"enter Box"}));
    GetParam().set(box, false);
    Frames(5);
    std::vector<std::string> expected{"enter Box"};
    if (GetParam().exitTold) expected.push_back("exit Box");
    EXPECT_EQ(log.seen, expected);
    GetParam().set(box, true);
    Frames(5);
    expected.push_back("enter Box");
    EXPECT_EQ(log.seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderLeaves,
    ::testing::Values(
        LeaveCase{"ColliderDisabled", [](GameObject& b, bool live) { b.GetComponent<Collider2D>()->SetEnabled(live); }},
        LeaveCase{"ObjectDeactivated", [](GameObject& b, bool live) { b.SetActive(live); }},
        LeaveCase{"ParentDeactivated", [](GameObject& b, bool live) { b.parent()->SetActive(live); }},
        LeaveCase{"ColliderReplaced",
                  [](GameObject& b, bool live) {
                      if (live) b.AddComponent<BoxCollider2D>();
                      else World::Current().DestroyImmediate(b.GetComponent<Collider2D>());
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Marked for destruction in a fixed update, an object's colliders (its children's too) take no
// part in the physics step that follows, though they go only at the end of the frame.
TEST_F(PhysicsFixture, AnObjectMarkedForDestructionMeetsNothingMore) {
    class DestroyParentInFixedUpdate : public Component {
    public:
        void FixedUpdate() override { World::Destroy(gameObject().parent()); }
    };
    auto& log = TriggerHero();
    BoxInHolder().AddComponent<DestroyParentInFixedUpdate>();
    Frames(3);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(engine.world().Find("Holder"), nullptr);
}

TEST_F(PhysicsFixture, RotatedAndScaledBoxesAreComparedWhereTheyStand) {
    // A box turned 45° reaches sqrt(2)/2 from its centre along x; a point at 0.6 is inside
    // only because of the turn, and scale doubles the reach.
    auto& box = Object("Box", {0, 0, 0});
    box.AddComponent<BoxCollider2D>();
    box.transform().SetEulerAngles({0, 0, 45});
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), box.GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0.3f}), nullptr);
    box.transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({1.3f, 0}), box.GetComponent<Collider2D>());
    box.GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsFixture, RaysReportHitsNearestFirstWithinTheirMaskAndLength) {
    auto& far = Object("Far", {0, 0, 10});
    far.AddComponent<SphereCollider>();
    auto& near = Object("Near", {0, 0, 4});
    near.AddComponent<BoxCollider>();
    auto& masked = Object("Masked", {0, 0, 7});
    masked.AddComponent<SphereCollider>();
    masked.SetLayer(LayerMask::kIgnoreRaycastLayer);
    Ray ray({0, 0, -10}, {0, 0, 1});
    auto hits = Physics::RaycastAll(ray, 1000);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0].collider->gameObject(), &near);
    EXPECT_NEAR(hits[0].distance, 13.5f, 1e-4f);
    EXPECT_EQ(hits[0].normal, (Vector3{0, 0, -1}));
    EXPECT_NEAR(hits[1].distance, 19.5f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll(ray, 15).size(), 1u);
    EXPECT_EQ(Physics::RaycastAll(ray, 1000, LayerMask::kAllLayers).size(), 3u);

    auto& circle = Object("Circle", {5, 0, 0});
    circle.AddComponent<CircleCollider2D>().radius = 1;
    auto& square = Object("Square", {2, 0, 0});
    square.AddComponent<BoxCollider2D>();
    auto hits2 = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
    ASSERT_EQ(hits2.size(), 2u);
    EXPECT_EQ(&hits2[0].collider->gameObject(), &square);
    EXPECT_NEAR(hits2[0].distance, 1.5f, 1e-5f);
    EXPECT_NEAR(hits2[1].distance, 4.0f, 1e-5f);
    // A ray of length 0 is a point query: it starts inside the square.
    auto onPoint = Physics2D::RaycastAll({2.2f, 0.1f}, {0, 0}, 0);
    ASSERT_EQ(onPoint.size(), 1u);
    EXPECT_EQ(&onPoint[0].collider->gameObject(), &square);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100));
}

class Tappable : public Component, public IMouseHandler {
public:
    int downs = 0, clicks = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUpAsButton() override { ++clicks; }
};

TEST_F(PhysicsFixture, PressOnAColliderReachesItUnlessTheUiIsInTheWay) {
    auto& cam = Object("Main Camera", {0, 0, -10}, "MainCamera");
    cam.AddComponent<Camera>().orthographicSize = 9.6f;  // 100 px a unit
    auto& door = Object("Door", {1, 0, 0});
    door.AddComponent<BoxCollider2D>();
    auto& tappable = door.AddComponent<Tappable>();
    auto& chest = Object("Chest", {-2, 0, 0});
    chest.AddComponent<SphereCollider>();
    auto& chestTaps = chest.AddComponent<Tappable>();
    Tap({640, 960});
    EXPECT_EQ(tappable.downs, 1);
    EXPECT_EQ(tappable.clicks, 1);
    Tap({340, 960});
    EXPECT_EQ(chestTaps.downs, 1);
    Tap({540, 1500});
    EXPECT_EQ(tappable.downs + chestTaps.downs, 2);

    // A full-screen UI mask takes the press first.
    auto& canvas = engine.world().CreateGameObject("Canvas");
    EnsureRectTransform(canvas);
    canvas.AddComponent<Canvas>();
    auto& mask = engine.world().CreateGameObject("Mask", &canvas);
    RectTransform& rt = EnsureRectTransform(mask);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    mask.AddComponent<Image>();
    Tap({640, 960});
    EXPECT_EQ(tappable.downs, 1);
}

// The shop's arrangement: a world camera over the screen and, above it, one over the upper half
// that shows only the hero's layer. The hero stands exactly behind a door, so which one a press
// reaches says which camera it went through.
TEST_F(PhysicsFixture, PressGoesThroughTheHighestCameraShowingTheObjectThere) {
    constexpr int kHero = 8;
    auto& world = Object("World Camera", {0, 0, -10});
    world.AddComponent<Camera>().cullingMask = ~(1 << kHero);
    auto& top = Object("Hero Camera", {100, 0, -10});
    auto& heroCamera = top.AddComponent<Camera>();
    heroCamera.depth = 1;
    heroCamera.rect = {0, 0.5f, 1, 0.5f};
    heroCamera.cullingMask = 1 << kHero;
    auto& door = Object("Door", {0, 0, 0});
    door.AddComponent<BoxCollider2D>().size = {3, 3};
    auto& doorTaps = door.AddComponent<Tappable>();
    auto& hero = Object("Hero", {100, 0, 0});
    hero.SetLayer(kHero);
    hero.AddComponent<BoxCollider2D>().size = {3, 3};
    auto& heroTaps = hero.AddComponent<Tappable>();
    auto& far = Object("Door Far Away", {100, 0, 1});
    far.AddComponent<BoxCollider2D>().size = {30, 30};
    auto& farTaps = far.AddComponent<Tappable>();
    Tap({540, 1440});  // the upper viewport's centre: the hero camera shows the hero there
    EXPECT_EQ(heroTaps.downs, 1);
    Tap({540, 960});   // the lower half's middle: only the world camera, which shows the door
    EXPECT_EQ(doorTaps.downs, 1);
    EXPECT_EQ(heroTaps.downs, 1);
    // The hero camera does not draw the far door's layer: the press through it misses, and the
    // world camera below is asked instead (its view of the point holds nothing).
    Tap({100, 1800});
    EXPECT_EQ(farTaps.downs, 0);
    EXPECT_EQ(doorTaps.downs + heroTaps.downs, 2);
}

TEST_F(PhysicsFixture, DestroyingTheOtherObjectInEnterIsSafe) {
    class Eater : public Component, public ITriggerHandler2D {
    public:
        int eaten = 0;
        void OnTriggerEnter2D(Collider2D& other) override {
            ++eaten;
            World::Destroy(&other.gameObject());
        }
    };
    auto& mouth = Object("Mouth", {0, 0, 0});
    mouth.AddComponent<CircleCollider2D>().isTrigger = true;
    mouth.AddComponent<Rigidbody2D>();
    auto& eater = mouth.AddComponent<Eater>();
    auto& food = Object("Food", {0.5f, 0, 0});
    food.AddComponent<CircleCollider2D>();
    food.AddComponent<TriggerLog>();  // told of the contact in the same step, while it still lives
    Frames(10);
    EXPECT_EQ(eater.eaten, 1);
    EXPECT_EQ(engine.world().Find("Food"), nullptr);
}

}  // namespace

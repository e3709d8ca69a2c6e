// The object pool: keys, holders, growth on demand, returns and the automatic return after a
// copy's lifetime, stepped at a fixed 60 Hz.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/Pool/PoolManager.h"
#include "framework/Pool/RegisterPoolTypes.h"
#include "platform/core/World.h"
#include "platform/scene/Engine.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kStep = 1.0f / 60;

// Gives each test a loaded scene with a PoolManager in it and a template, coin, that lives outside
// the scene. The template is owned by the fixture, so pools only refer to it. Being declared after
// the engine, it is destroyed first.
struct PoolFixture : ::testing::Test {
    engine::Engine engine;
    PoolManager* manager = nullptr;
    std::unique_ptr<GameObject> coin = GameObject::Create("Coin");

    PoolFixture() {
        RegisterPoolTypes(engine.registry());
        auto& scene = engine.world().CreateScene("Test");
        engine.world().CompleteLoad(scene);
        manager = &engine.world().CreateGameObject("PoolManager").AddComponent<PoolManager>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    // Both counters use at, which throws for a key without a pool instead of quietly adding an
    // empty one.
    std::size_t FreeCount(const std::string& key) { return manager->poolFreeDictionary.at(key).Count(); }
    std::size_t UsedCount(const std::string& key) { return manager->poolUsedDictionary.at(key).size(); }
};

TEST_F(PoolFixture, InstanceFindsTheManagerInTheOpenScenes) {
    EXPECT_EQ(PoolManager::instance(), manager);
}

TEST_F(PoolFixture, HolderIsNamedAfterTheKeyUnderTheManager) {
    manager->CreatePool("coin", coin.get(), 2);
    GameObject* holder = manager->poolParents.at("coin").get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "coin pool");
    EXPECT_EQ(holder->parent(), &manager->gameObject());
    // The two seed copies are made at once and wait inactive below the holder.
    EXPECT_EQ(holder->childCount(), 2u);
    for (std::size_t i = 0; i < holder->childCount(); ++i) EXPECT_FALSE(holder->GetChild(i)->activeSelf());
}

TEST_F(PoolFixture, TemplateGetsAPoolObjectWithTheKeyThatEveryCopyInherits) {
    manager->CreatePool("coin", coin.get(), 1);
    // CreatePool changes the template itself: coin had no PoolObject before. Copies take the key
    // from it, and the key later tells the manager which pool a returned object belongs to.
    ASSERT_NE(coin->GetComponent<PoolObject>(), nullptr);
    EXPECT_EQ(coin->GetComponent<PoolObject>()->poolKey, "coin");
    GameObject* copy = manager->GetObject("coin", {}, {});
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetComponent<PoolObject>(), nullptr);
    EXPECT_EQ(copy->GetComponent<PoolObject>()->poolKey, "coin");
}

// The second call is ignored as a whole: no further copies are seeded, and the other template is
// not even given a PoolObject.
TEST_F(PoolFixture, SecondCreateWithTheSameKeyKeepsTheFirstTemplateAndSeed) {
    auto other = GameObject::Create("Gem");
    manager->CreatePool("coin", coin.get(), 2);
    manager->CreatePool("coin", other.get(), 5);
    EXPECT_EQ(manager->poolPrefabs.at("coin").get(), coin.get());
    EXPECT_EQ(FreeCount("coin"), 2u);
    EXPECT_EQ(other->GetComponent<PoolObject>(), nullptr);
}

TEST_F(PoolFixture, UnknownKeyGivesNothing) {
    manager->CreatePool("coin", coin.get(), 1);
    EXPECT_EQ(manager->GetObject("gem", {}, {}), nullptr);
}

TEST_F(PoolFixture, HandOutActivatesAndPlacesTheOldestCopy) {
    manager->CreatePool("coin", coin.get(), 2);
    // Index 0 is the front of the free queue. The seed of 2 makes the check meaningful, since with
    // one copy the order could not show.
    GameObject* oldest = manager->poolFreeDictionary.at("coin").At(0).gameObject.get();
    Quaternion turn = Quaternion::Euler(0, 0, 90);
    GameObject* got = manager->GetObject("coin", {3, -2, 0}, turn);
    ASSERT_EQ(got, oldest);
    EXPECT_TRUE(got->activeSelf());
    EXPECT_NEAR(got->transform().position().x, 3, 1e-5f);
    EXPECT_NEAR(got->transform().position().y, -2, 1e-5f);
    EXPECT_NEAR(got->transform().eulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(UsedCount("coin"), 1u);
    // Copies in use are tracked by instance ID; the return path relies on this entry.
    EXPECT_TRUE(manager->poolUsedDictionary.at("coin").contains(got->GetInstanceID()));
}

// With a seed of 2, a third hand-out makes a third copy, which joins the pool when returned.
TEST_F(PoolFixture, GrowsOnDemandAndKeepsTheGrownCopies) {
    manager->CreatePool("coin", coin.get(), 2);
    GameObject* a = manager->GetObject("coin", {}, {});
    GameObject* b = manager->GetObject("coin", {}, {});
    // The free queue is empty by now, so this call has to make a new copy, placed under the same
    // holder as the seeded ones.
    GameObject* c = manager->GetObject("coin", {}, {});
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(manager->poolParents.at("coin")->childCount(), 3u);
    EXPECT_EQ(c->parent(), manager->poolParents.at("coin").get());
    for (GameObject* go : {a, b, c}) manager->ReturnObjectToQueue(go);
    EXPECT_EQ(FreeCount("coin"), 3u);
    EXPECT_EQ(UsedCount("coin"), 0u);
    EXPECT_FALSE(c->activeSelf());
}

TEST_F(PoolFixture, ReturnedCopiesComeBackFirstInFirstOut) {
    // With a seed of 0 the pool starts empty and both copies are made on request. Returning b
    // before a separates the order of return from the order of creation.
    manager->CreatePool("coin", coin.get(), 0);
    GameObject* a = manager->GetObject("coin", {}, {});
    GameObject* b = manager->GetObject("coin", {}, {});
    manager->ReturnObjectToQueue(b);
    manager->ReturnObjectToQueue(a);
    EXPECT_EQ(manager->GetObject("coin", {}, {}), b);
    EXPECT_EQ(manager->GetObject("coin", {}, {}), a);
}

TEST_F(PoolFixture, ReturnedCopyKeepsItsParentAndPlace) {
    manager->CreatePool("coin", coin.get(), 1);
    GameObject& elsewhere = engine.world().CreateGameObject("Elsewhere");
    GameObject* got = manager->GetObject("coin", {5, 5, 0}, {});
    // Returning a copy deactivates it and queues it but does not move it back, so the holder's
    // children are not a reliable list of the pool's copies.
    got->SetParent(&elsewhere);
    manager->ReturnObjectToQueue(got);
    EXPECT_EQ(got->parent(), &elsewhere);
    EXPECT_NEAR(got->transform().position().x, 5, 1e-5f);
}

// One case of the ignored-return test; name becomes part of the test's name. make is a plain
// function pointer, so the lambdas below cannot capture and get the fixture as an argument.
struct IgnoredReturn {
    const char* name;
    // Makes the object handed to ReturnObjectToQueue.
    GameObject* (*make)(PoolFixture&);
};

// PoolFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PoolIgnoredReturnTest : public PoolFixture, public ::testing::WithParamInterface<IgnoredReturn> {};

// Objects the pool did not hand out change nothing: neither the object nor the queues.
TEST_P(PoolIgnoredReturnTest, ChangesNothing) {
    manager->CreatePool("coin", coin.get(), 1);
    // Made after the pool exists, because some cases need the coin pool to be there.
    GameObject* outsider = GetParam().make(*this);
    bool wasActive = outsider ? outsider->activeSelf() : false;
    manager->ReturnObjectToQueue(outsider);
    // In the AlreadyReturned case the copy has gone out and come back, so one free entry is right.
    // Queuing it again would make two, and the same object could be handed out to two users.
    EXPECT_EQ(FreeCount("coin"), 1u);
    EXPECT_EQ(UsedCount("coin"), 0u);
    if (outsider) {
        EXPECT_EQ(outsider->activeSelf(), wasActive);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outsiders, PoolIgnoredReturnTest,
    ::testing::Values(
        IgnoredReturn{"WithoutPoolObject", [](PoolFixture& f) { return &f.engine.world().CreateGameObject("Plain"); }},
        IgnoredReturn{"Null", [](PoolFixture&) -> GameObject* { return nullptr; }},
        IgnoredReturn{"UnknownKey",
                      [](PoolFixture& f) {
                          auto& go = f.engine.world().CreateGameObject("Stray");
                          // A key for which no pool was created.
                          go.AddComponent<PoolObject>().poolKey = "gem";
                          return &go;
                      }},
        IgnoredReturn{"NeverHandedOut",
                      [](PoolFixture& f) {
                          auto& go = f.engine.world().CreateGameObject("Lookalike");
                          // The key matches a real pool, but the object is not among the copies in
                          // use, so the key alone does not get it accepted.
                          go.AddComponent<PoolObject>().poolKey = "coin";
                          return &go;
                      }},
        IgnoredReturn{"AlreadyReturned",
                      [](PoolFixture& f) {
                          GameObject* go = f.manager->GetObject("coin", {}, {});
                          f.manager->ReturnObjectToQueue(go);
                          return go;
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolFixture, CopyGoesBackOnItsOwnAfterItsLifetime) {
    // Set on the template before CreatePool, so that the copies carry it. CreatePool keeps a
    // PoolObject that is already there.
    coin->AddComponent<PoolObject>().lifeTime = 0.5f;
    manager->CreatePool("coin", coin.get(), 1);
    GameObject* got = manager->GetObject("coin", {}, {});
    // Half a second is 30 frames at 60 Hz. The checks sit at 25 and 35 frames, about 0.42 s and
    // 0.58 s, to stay clear of rounding at the limit.
    Frames(25);
    EXPECT_TRUE(got->activeSelf());
    Frames(10);
    EXPECT_FALSE(got->activeSelf());
    EXPECT_EQ(FreeCount("coin"), 1u);
}

// A copy returned early and handed out again is not taken back by the first turn's timer.
TEST_F(PoolFixture, EarlyReturnCancelsThePendingAutomaticReturn) {
    coin->AddComponent<PoolObject>().lifeTime = 0.5f;
    manager->CreatePool("coin", coin.get(), 1);
    GameObject* got = manager->GetObject("coin", {}, {});
    Frames(20);
    manager->ReturnObjectToQueue(got);
    ASSERT_EQ(manager->GetObject("coin", {}, {}), got);
    Frames(20);  // past the first turn's half second, short of the second's
    EXPECT_TRUE(got->activeSelf());
    // That makes 35 frames, about 0.58 s, since the second hand-out, so the copy's own new timer
    // has run out.
    Frames(15);
    EXPECT_FALSE(got->activeSelf());
}

TEST_F(PoolFixture, CopyDestroyedWhileWaitingIsReplaced) {
    manager->CreatePool("coin", coin.get(), 1);
    GameObject* waiting = manager->poolFreeDictionary.at("coin").At(0).gameObject.get();
    engine::World::Destroy(waiting);
    // Destruction is complete only after a frame. From here on waiting must not be dereferenced,
    // while its entry was never taken out of the free queue by a hand-out; GetObject still has to
    // deliver a live copy.
    Frames(1);
    GameObject* got = manager->GetObject("coin", {}, {});
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->activeSelf());
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/Engine.h"

using namespace engine;

Component& AddOtherTwin(GameObject& go);

namespace {

// Queries remember, per dynamic type, where the asked-for part sits; these types put the same
// interface at different places, and one type lacks it, so a remembered answer given to the
// wrong type shows as a wrong pointer or a missing part.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
};
class Padding {
public:
    virtual ~Padding() = default;
    double room[5]{};
};
class PlainGreeter : public Component, public Greeter {
public:
    std::string Greet() const override { return "plain"; }
};
class PaddedGreeter : public Component, public Padding, public Greeter {
public:
    std::string Greet() const override { return "padded"; }
};
class Silent : public Component {};
class LouderGreeter : public PaddedGreeter {
public:
    std::string Greet() const override { return "louder"; }
};

TEST(ComponentCast, EachTypeFindsItsOwnPartEveryTime) {
    Engine engine;
    auto& scene = engine.world().CreateScene("Test");
    engine.world().CompleteLoad(scene);
    auto& go = engine.world().CreateGameObject("Crowd");
    go.AddComponent<Silent>();
    auto& plain = go.AddComponent<PlainGreeter>();
    auto& padded = go.AddComponent<PaddedGreeter>();
    auto& louder = go.AddComponent<LouderGreeter>();
    auto& silentOnly = engine.world().CreateGameObject("Quiet");
    silentOnly.AddComponent<Silent>();
    for (int round = 0; round < 3; ++round) {
        std::vector<std::string> heard;
        for (Greeter* g : go.GetComponents<Greeter>()) heard.push_back(g->Greet());
        EXPECT_EQ(heard, (std::vector<std::string>{"plain", "padded", "louder"}));
        EXPECT_EQ(go.GetComponent<Greeter>(), static_cast<Greeter*>(&plain));
        EXPECT_EQ(go.GetComponents<PaddedGreeter>(), (std::vector<PaddedGreeter*>{&padded, &louder}));
        EXPECT_EQ(go.GetComponent<LouderGreeter>(), &louder);
        EXPECT_EQ(silentOnly.GetComponent<Greeter>(), nullptr);
        EXPECT_EQ(silentOnly.GetComponent<Padding>(), nullptr);
        EXPECT_EQ(go.GetComponent<Padding>(), static_cast<Padding*>(&padded));
    }
}

// Named as a class of another unit, laid out otherwise: the two must not share what queries
// remember about either.
class Twin : public Component, public Padding, public Greeter {
public:
    std::string Greet() const override { return "twin"; }
};

TEST(ComponentCast, ClassesOfOneNameInTwoUnitsStayApart) {
    Engine engine;
    auto& scene = engine.world().CreateScene("Test");
    engine.world().CompleteLoad(scene);
    auto& go = engine.world().CreateGameObject("Twins");
    AddOtherTwin(go);
    auto& mine = go.AddComponent<Twin>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go.GetComponents<Greeter>(), (std::vector<Greeter*>{&mine}));
        EXPECT_EQ(go.GetComponents<Padding>(), (std::vector<Padding*>{&mine}));
    }
}

}  // namespace

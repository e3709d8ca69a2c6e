#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"

using namespace engine;

namespace {

class Lamp : public Component {};
class Bell : public Component {};

// A component keeps the registry's answer for its type; the answer must follow the registry
// that is asked and a type registered after it was first unknown.
TEST(ComponentRegistry, TypeOfFollowsTheRegistryAskedAndLateRegistrations) {
    auto go = GameObject::Create("Things");
    go->AddComponent<Lamp>();
    go->AddComponent<Bell>();
    const Component& lamp = *go->components()[1];
    const Component& bell = *go->components()[2];
    ComponentRegistry first, second;
    first.Register<Lamp>("Lamp");
    second.Register<Bell>("Bell");
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(first.TypeOf(lamp), nullptr);
        EXPECT_EQ(first.TypeOf(lamp)->name, "Lamp");
        EXPECT_EQ(second.TypeOf(lamp), nullptr);
        EXPECT_EQ(first.TypeOf(bell), nullptr);
        ASSERT_NE(second.TypeOf(bell), nullptr);
        EXPECT_EQ(second.TypeOf(bell)->name, "Bell");
    }
    EXPECT_EQ(first.TypeOf(bell), nullptr);
    first.Register<Bell>("Bell");
    ASSERT_NE(first.TypeOf(bell), nullptr);
    EXPECT_EQ(first.TypeOf(bell), first.Find("Bell"));
}

}  // namespace

// A composition root that takes the test's bindings, for scenes a test builds by hand.
#pragma once

#include <functional>

#include "framework/Frame/BaseMainContext.h"
#include "platform/core/World.h"

namespace scenetest {

// The scene's composition root; the test's bindings go in with the managers.
class TestContext : public Framework::BaseMainContext {
public:
    std::function<void(di::Container&)> bindings;
    void BindManagers() override {
        if (bindings) bindings(Container());
    }
};

// Adds the composition root last, as a scene file does: its container is made when it awakes.
inline void AttachContext(engine::Scene& scene, std::function<void(di::Container&)> bindings) {
    auto root = engine::GameObject::Create("Context");
    root->AddComponent<TestContext>().bindings = std::move(bindings);
    engine::World::Current().Attach(std::move(root), scene);
}

}  // namespace scenetest

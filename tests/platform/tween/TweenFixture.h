// A running engine with a loaded scene and the tween service, stepped at a fixed 60 Hz.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

namespace tweentest {

constexpr float kStep = 1.0f / 60;

struct TweenFixture : ::testing::Test {
    engine::Engine engine;
    engine::Tweens& tweens;
    TweenFixture() : tweens(engine::Tweens::Init()) {
        auto& scene = engine.world().CreateScene("Test");
        engine.world().CompleteLoad(scene);
    }
    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine.world().CreateGameObject(name, parent);
    }
    // One frame for tweens only; the first after a tween was made starts it without moving it.
    void Advance(float seconds) { tweens.Advance(seconds, seconds); }
    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

inline void ExpectNear(engine::Vector3 got, engine::Vector3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace tweentest

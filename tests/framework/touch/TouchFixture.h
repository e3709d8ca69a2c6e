// A running engine with input, the UI event system and a main camera at (0, 0, -10) showing
// 100 screen pixels per world unit on a 1080 × 1920 screen; stepped at a fixed 60 Hz.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace touchtest {

using namespace engine;

constexpr float kStep = 1.0f / 60;

struct TouchFixture : ::testing::Test {
    Engine engine;
    InputSystem input{engine};
    EventSystem events{engine};
    Scene& scene = engine.world().CreateScene("Test");
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;

    TouchFixture() {
        Screen::SetSize(1080, 1920);
        engine.world().CompleteLoad(scene);
        cameraObject = &Object("Main Camera", {0, 0, -10});
        cameraObject->SetTag("MainCamera");
        camera = &cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
    }
    ~TouchFixture() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    GameObject& Object(const std::string& name, Vector3 at) {
        auto& go = engine.world().CreateGameObject(name);
        go.transform().SetPosition(at);
        return go;
    }
    // A map sprite of `width` × `height` world units centred on the origin.
    SpriteRenderer& Map(float width, float height) {
        auto& map = Object("Map", {0, 0, 0}).AddComponent<SpriteRenderer>();
        map.sprite = Sprite::Create("Map", static_cast<int>(width * 100), static_cast<int>(height * 100));
        return map;
    }
    // A full-screen image in front of everything.
    void CoverWithUi() {
        auto& canvas = engine.world().CreateGameObject("Canvas");
        EnsureRectTransform(canvas);
        canvas.AddComponent<Canvas>();
        auto& mask = engine.world().CreateGameObject("Mask", &canvas);
        RectTransform& rt = EnsureRectTransform(mask);
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        mask.AddComponent<Image>();
    }
    // The screen point over a world point in the camera's plane (camera unmoved).
    static Vector2 ScreenAt(float x, float y) { return {540 + x * 100, 960 + y * 100}; }
    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    void Tap(Vector2 at) {
        input.state().Press(at);
        Frames(1);
        input.state().Release(at);
        Frames(1);
    }
};

inline void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace touchtest

// A running engine with input and the UI event system, one root canvas scaled from the
// 1080 × 1920 reference, and helpers to build UI and tap through the real input path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

using namespace engine;

struct UiFixture : ::testing::Test {
    Engine engine;
    InputSystem input{engine};
    EventSystem events{engine};
    Scene& scene = engine.world().CreateScene("Test");
    GameObject* canvas = nullptr;

    UiFixture() {
        Screen::SetSize(1080, 1920);
        engine.world().CompleteLoad(scene);
        canvas = &MakeCanvas("Canvas", 0);
    }
    ~UiFixture() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
        auto& go = engine.world().CreateGameObject(name);
        EnsureRectTransform(go);
        go.AddComponent<CanvasScaler>();
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return go;
    }
    // A UI object placed by anchors, offset and size under `parent`.
    GameObject& Element(const std::string& name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
        auto& go = engine.world().CreateGameObject(name, &parent);
        RectTransform& rt = EnsureRectTransform(go);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        return go;
    }
    GameObject& Panel(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
        auto& go = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        go.AddComponent<Image>();
        return go;
    }
    void Frame() { engine.Step(1.0f / 60); }
    void Tap(Vector2 at) {
        input.state().Press(at);
        Frame();
        input.state().Release(at);
        Frame();
    }
    static Vector2 Centre(GameObject& go) {
        return static_cast<RectTransform&>(go.transform()).ScreenRect().center();
    }
};

}  // namespace uitest

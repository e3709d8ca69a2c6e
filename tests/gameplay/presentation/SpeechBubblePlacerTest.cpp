// A speech bubble placed live: a camera, a canvas and a speaker in the world; after a frame its
// tail's tip ends just above the speaker on the screen, wherever the speaker goes.
#include <gtest/gtest.h>

#include "../actions/ActionScene.h"
#include "gameplay/presentation/SpeechBubblePlacer.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

using actiontest::ActionScene;
using engine::Vector2;
using engine::Vector3;

namespace {

// Anchors and pivot go in first because the anchored position and size delta are measured against
// them: with equal anchors the size delta is the size itself, with spread anchors it is added to
// the parent's span.
engine::RectTransform& Rect(engine::GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 at, Vector2 size) {
    auto& r = engine::EnsureRectTransform(go);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(at);
    r.SetSizeDelta(size);
    return r;
}

TEST(SpeechBubblePlacer, EndsItsTailAtTheSpeakerOnTheScreen) {
    ActionScene s;
    auto& world = s.engine.world();
    auto& cameraObject = world.CreateGameObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 6;
    auto& speaker = world.CreateGameObject("Speaker");

    auto& canvas = world.CreateGameObject("Bubbles");
    engine::EnsureRectTransform(canvas);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    auto& bubble = world.CreateGameObject("Bubble", &canvas);
    Rect(bubble, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {270, 109}, {520, 134});
    auto& visual = world.CreateGameObject("Visual", &bubble);
    // Anchors at the parent's corners and a zero size delta make it fill the bubble, 520 by 134 as
    // set above.
    Rect(visual, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& tailObject = world.CreateGameObject("Tail", &visual);
    // Hung by its top centre 10 above the bubble's bottom edge, the 50 high tail starts out
    // reaching 40 below it.
    auto& tail = Rect(tailObject, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 10}, {72, 50});
    auto& placer = bubble.AddComponent<SpeechBubblePlacer>();
    // The placer is handed only the speaker and the tail, no camera or canvas.
    placer.speaker = &speaker;
    placer.tail = &tailObject;

    // Read from the layout's defaults, so a changed default gap needs no edit here.
    const float gap = SpeechBubbleLayout::Input{}.gap;
    // One placer serves all three spots in turn, so each placement starts from where the last one
    // left the bubble.
    for (Vector3 at : {Vector3{-2, -1, 0}, Vector3{2.5f, 0.5f, 0}, Vector3{0.5f, -2, 0}}) {
        SCOPED_TRACE(at.x);
        speaker.transform().SetPosition(at);
        s.Frames(1);
        Vector3 corners[4];
        tail.GetWorldCorners(corners);
        // The corners are compared with screen points unconverted, which needs canvas world units
        // to equal screen pixels.
        const Vector2 tip = static_cast<Vector2>((corners[0] + corners[1]) * 0.5f);
        const Vector2 target = static_cast<Vector2>(camera.WorldToScreenPoint(at));
        EXPECT_NEAR(Vector2::Distance(tip, target), gap, 1.0f) << tip.x << ", " << tip.y << " for " << target.x << ", " << target.y;
    }
}

}  // namespace
